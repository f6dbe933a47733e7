#include "app/game.h"

#include <gtest/gtest.h>

#include "content/art/shaders.h"
#include "core/sound_settings.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/render/sprite_batcher.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "gameplay/game_controller.h"
#include "gameplay/purrkin.h"
#include "presentation/dpi_label.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A machine without a sound device: the menu's switches say so and take no click, and the
// stored switches are left as they were.
TEST(Game, WithoutASoundDeviceTheSwitchesShowNone) {
  Game game;
  engine::AudioSystem::Install(std::make_shared<engine::NullAudioDevice>(48000, true));
  ASSERT_TRUE(engine::AudioSystem::OutputMissing());
  ASSERT_TRUE(game.App().LoadScene("MenuScene"));
  game.App().RunFrames(3, kFrame);
  int toggles = 0;
  for (engine::Button* b : game.App().world().FindObjectsOfType<engine::Button>()) {
    const std::string& name = b->gameObject().Name();
    if (name != "SoundToggle" && name != "MusicToggle") continue;
    ++toggles;
    EXPECT_FALSE(b->Interactable()) << name;
    const engine::Text* label = b->gameObject().FindChild("Label")->Get<engine::Text>();
    EXPECT_EQ(label->GetText(), name == "SoundToggle" ? "Sound: none" : "Music: none");
  }
  EXPECT_EQ(toggles, 2);
  EXPECT_TRUE(Vantrel::SoundSettings::SoundOn());
  engine::AudioSystem::Install(std::make_shared<engine::NullAudioDevice>());
  EXPECT_FALSE(engine::AudioSystem::OutputMissing());
}

TEST(Game, ADpiLabelInThePlaySceneShowsTheDirectorsFactor) {
  Game game;
  game.StartWave(0);
  game.App().RunFrames(2, kFrame);
  purrkin::GameController* director = purrkin::GameController::Instance.Get();
  ASSERT_NE(director, nullptr);
  director->DpiFactor = 1.5f;
  engine::GameObject* canvas = engine::GameObject::Create("DpiCanvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* label = engine::GameObject::Create("DpiLabel", canvas);
  auto* text = label->AddComponent<engine::Text>();
  label->AddComponent<Vantrel::DpiLabel>();
  game.App().RunFrames(1, kFrame);
  EXPECT_EQ(text->GetText().rfind("DPI: 1.5 from ", 0), 0u) << text->GetText();
}

// The shader the renderer would draw this sprite with in a frame.
std::string DrawnBy(const engine::SpriteRenderer* r) {
  engine::DrawList list;
  engine::detail::AppendWorldDrawables({{r, nullptr, 0, 0, 0}}, list);
  return list.Batches().empty() ? "" : list.Batches()[0].shader;
}

// Each purrkin pixel pays only for what the purrkin shows: the flash and wobble while it drops
// in, the crumbling on its mud, the glow once it is clean; the rest of the time the steady look.
TEST(Game, APurrkinIsDrawnByTheShaderForWhatItShowsNow) {
  Game game;
  game.StartWave(9);
  game.App().RunFrames(2, kFrame);
  purrkin::GameController* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  gc->StopAllRoutines();
  gc->SpawnPurrkin(2);
  purrkin::Purrkin* p = gc->Purrkins.back();
  game.App().RunFrames(1, kFrame);
  ASSERT_FALSE(p->_nonDirtRenderers.empty());
  ASSERT_FALSE(p->_dirtRenderers.empty());
  auto expect = [&](const std::vector<engine::SpriteRenderer*>& renderers, const char* shader) {
    for (const engine::SpriteRenderer* r : renderers)
      EXPECT_EQ(DrawnBy(r), shader) << r->gameObject().Name();
  };
  SCOPED_TRACE("dropping in");
  expect(p->_nonDirtRenderers, content::kPurrkinFreshShader);
  expect(p->_dirtRenderers, content::kPurrkinMudShader);

  game.App().RunFrames(static_cast<int>(content::kPurrkinFreshSeconds * 60) + 6, kFrame);
  SCOPED_TRACE("settled");
  expect(p->_nonDirtRenderers, content::kPurrkinShader);
  expect(p->_dirtRenderers, content::kPurrkinMudShader);

  p->DistanceTravelled = 3 * gc->PurrkinCleanDistance;
  game.App().RunFrames(1, kFrame);
  ASSERT_LE(p->Dirt(), 0);
  SCOPED_TRACE("clean");
  expect(p->_nonDirtRenderers, content::kPurrkinGlowShader);

  // Dropping in again out of the pool starts the flash afresh.
  p->Reset();
  p->DistanceTravelled = 0;
  game.App().RunFrames(1, kFrame);
  SCOPED_TRACE("dropped in again");
  expect(p->_nonDirtRenderers, content::kPurrkinFreshShader);
}

// Mud and parts are drawn by different programs; a pile of stinky and plain purrkins must still
// be drawn in one batch per sorting order, not a switch at every stinky purrkin.
TEST(Game, AStinkyPileIsDrawnInFewBatches) {
  Game game;
  game.StartWave(9);
  game.App().RunFrames(2, kFrame);
  purrkin::GameController* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  gc->StopAllRoutines();
  for (int i = 0; i < 12; ++i) gc->SpawnPurrkin(i % 2 == 0 ? 2.0f : 1.0f);
  game.App().RunFrames(static_cast<int>(content::kPurrkinFreshSeconds * 60) + 6, kFrame);
  engine::DrawList list;
  engine::detail::AppendWorldDrawables(engine::detail::CollectWorldDrawables(), list);
  int purrkinBatches = 0, mudBatches = 0;
  for (const engine::DrawList::Batch& b : list.Batches()) {
    if (b.shader == content::kPurrkinMudShader) ++mudBatches;
    if (b.shader.rfind(content::kPurrkinShader, 0) == 0) ++purrkinBatches;
  }
  EXPECT_EQ(mudBatches, 3) << "one for each overlay's sorting order";
  // Legs and tails, tail mud, torsos, torso mud, heads, head mud, eyes.
  EXPECT_LE(purrkinBatches, 7);
}

}  // namespace
}  // namespace app
