// Colour assist read without colour: the real play scene drawn offscreen (real GL ES through
// SDL's offscreen driver), turned to greyscale, and each state's badge looked for where it
// stands. A badge is there when turning colour assist on changes the grey picture at its place,
// and legible when it has a dark sign on a light disc there.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/game.h"
#include "core/player_settings.h"
#include "engine/app/sdl_platform.h"
#include "engine/base/settings.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/colour_assist_marker.h"
#include "gameplay/detergent.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/purrkin.h"

namespace app {
namespace {

using State = purrkin::ColourAssistMarker::State;
constexpr float kFrame = 1.0f / 60.0f;

struct Grey {
  int width = 0, height = 0;
  std::vector<float> v;
  float At(int x, int y) const { return v[static_cast<size_t>(y) * width + x]; }
};

Grey ToGrey(const engine::Image& img) {
  Grey g{img.width, img.height, {}};
  g.v.resize(static_cast<size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.Pixel(x, y);
      g.v[static_cast<size_t>(y) * img.width + x] = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    }
  return g;
}

// A square of pixels round a screen point.
struct Patch {
  int x0, y0, x1, y1;
};

Patch Around(engine::Vector2 at, int half, const Grey& g) {
  return {std::max(0, static_cast<int>(at.x) - half), std::max(0, static_cast<int>(at.y) - half),
          std::min(g.width, static_cast<int>(at.x) + half),
          std::min(g.height, static_cast<int>(at.y) + half)};
}

float MeanDifference(const Grey& a, const Grey& b, const Patch& p) {
  double sum = 0;
  int n = 0;
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1; ++x, ++n) sum += std::fabs(a.At(x, y) - b.At(x, y));
  return n ? static_cast<float>(sum / n) : 0;
}

// Pixels darker than `dark` and lighter than `light` in the patch.
std::pair<int, int> DarkAndLight(const Grey& g, const Patch& p, float dark, float light) {
  int d = 0, l = 0;
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1; ++x) {
      d += g.At(x, y) < dark;
      l += g.At(x, y) > light;
    }
  return {d, l};
}

class ColourAssistRender : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Settings::SetCurrent({});
    engine::WindowOptions options;
    options.width = 576;
    options.height = 1024;
    options.offscreen = true;
    options.vsync = false;
    if (!platform.Open(options))
      GTEST_SKIP() << "No GL ES 2.0 context through SDL's offscreen driver: " << platform.Error();
    renderer = engine::Renderer::Install(game.App().world());
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    renderer.reset();
    engine::Settings::SetCurrent({});
  }
  engine::Image Draw() {
    game.App().Frame(kFrame);
    return renderer->CaptureFrame();
  }

  Game game;
  engine::SdlPlatform platform;
  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(ColourAssistRender, EveryStateShowsItsBadgeInGreyscale) {
  game.StartWave(9);
  game.App().RunFrames(2, kFrame);
  purrkin::GameController* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  // The wave's own schedule would add purrkins of its own; these are the ones to look at.
  gc->StopAllRoutines();
  for (float dirt : {2.0f, 1.0f, 1.0f}) {
    gc->SpawnPurrkin(dirt);
    game.App().RunFrames(150, kFrame);
  }
  ASSERT_EQ(gc->Purrkins.size(), 3u);
  purrkin::Purrkin* clean = gc->Purrkins[2];
  ASSERT_TRUE(gc->Hanger);
  purrkin::HangingPurrkin* wet = gc->Hanger->HangPurrkin(clean->_hangTemplate);
  purrkin::HangingPurrkin* dry = gc->Hanger->HangPurrkin(clean->_hangTemplate);
  ASSERT_TRUE(wet && dry);
  // Both detergent buttons in view.
  for (int i = 0; i < 600; ++i) {
    bool shown = true;
    for (auto* b : engine::World::Current().FindObjectsOfType<purrkin::DetergentButton>())
      shown = shown && b->Shown();
    if (shown) break;
    game.App().Frame(kFrame);
  }
  // Held in their states while the pictures are taken.
  auto hold = [&] {
    clean->DistanceTravelled = clean->DirtLevels * gc->PurrkinCleanDistance;
    wet->StartTime = engine::Time::GameTime();
    dry->StartTime = engine::Time::GameTime() - 100;
  };
  hold();
  engine::Time::SetTimeScale(0);
  Draw();
  const Grey off = ToGrey(Draw());
  Vantrel::PlayerSettings::SetColourAssist(true);
  hold();
  Draw();
  const engine::Image colour = Draw();
  const Grey on = ToGrey(colour);
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);

  std::map<State, int> seen;
  for (auto* m : engine::World::Current().FindObjectsOfType<purrkin::ColourAssistMarker>()) {
    if (m->Shown() == State::None) continue;
    ++seen[m->Shown()];
    const char* name = purrkin::ColourAssistMarker::Name(m->Shown());
    engine::Vector2 at = camera->WorldToScreen(m->transform().Position().xy());
    // The badge is about 40 pixels across here; its middle part is all badge.
    Patch p = Around(at, 12, on);
    EXPECT_GT(MeanDifference(on, off, p), 25)
        << name << " badge missing at " << at.x << "," << at.y;
    auto [dark, light] = DarkAndLight(on, p, 90, 200);
    EXPECT_GT(dark, 20) << name << ": no dark sign in grey";
    EXPECT_GT(light, 20) << name << ": no light disc in grey";
  }
  for (State s : {State::Stinky, State::Dirty, State::Clean, State::Wet, State::Dry})
    EXPECT_GE(seen[s], 1) << purrkin::ColourAssistMarker::Name(s);

  // Each detergent button carries the sign of the dirt it cleans.
  for (const char* button : {"Detergent1Button", "Detergent2Button"}) {
    engine::GameObject* o = engine::World::Current().Find(button);
    ASSERT_NE(o, nullptr) << button;
    engine::GameObject* sign = o->FindChild("AssistSign");
    ASSERT_NE(sign, nullptr) << button;
    engine::Rect r = sign->Get<engine::UiTransform>()->ScreenRect();
    Patch p = Around(r.Center(), static_cast<int>(r.width / 4), on);
    EXPECT_GT(MeanDifference(on, off, p), 25) << button;
    auto [dark, light] = DarkAndLight(on, p, 90, 200);
    EXPECT_GT(dark, 10) << button;
    EXPECT_GT(light, 10) << button;
  }
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace app
