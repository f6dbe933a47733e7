// Larger text on every screen: with the text scale at its larger setting, each text that shows
// in each scene keeps its glyphs inside its own rectangle, and no text is cut off by the edge
// of the window, at a phone held upright, a laptop and a narrow modern phone.

#include <gtest/gtest.h>

#include <string>

#include "app/game.h"
#include "content/scenes/settings_scene.h"
#include "core/player_settings.h"
#include "engine/base/settings.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/game_controller.h"
#include "tutorials/tutorial.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Outlines and shadows reach a few units past the glyphs they ring.
constexpr float kSlack = 6;

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{576, 1024}, {1366, 768}, {390, 844}};

// Whether anything shows of the text: a fully faded group (a lesson waiting for its turn) or
// colour hides it.
bool Shows(engine::Text& t) {
  if (t.Alpha() <= 0) return false;
  for (engine::GameObject* o = &t.gameObject(); o; o = o->Parent())
    if (auto* group = o->Get<engine::CanvasGroup>(); group && group->Alpha() <= 0) return false;
  return true;
}

// Every text that shows: its glyphs inside its own rectangle and inside the window. `where`
// names the scene and the window for the message.
void ExpectTextsFit(const std::string& where) {
  int checked = 0;
  for (engine::Text* t : engine::World::Current().FindObjectsOfType<engine::Text>()) {
    if (!t->IsActiveAndEnabled() || t->GetText().empty() || t->GetText() == " " || !Shows(*t))
      continue;
    const auto* ui = t->gameObject().Get<engine::UiTransform>();
    engine::Canvas* canvas = ui ? ui->GetCanvas() : nullptr;
    if (!canvas) continue;
    const std::string what = where + " " + t->gameObject().Name() + " \"" + t->GetText() + "\"";
    const engine::Rect own = ui->CanvasRect();
    const engine::Rect screen = canvas->RootRect();
    // Parked out of view on purpose (the banner before it drops): not cut off, just away.
    if (!own.Overlaps(screen)) continue;
    ++checked;
    const float hw = own.width / 2, hh = own.height / 2;
    for (const engine::UiMeshVertex& v : t->Mesh()) {
      // Mesh positions are about the rectangle's pivot; the labels here pivot at their centre.
      engine::Vector2 at = own.Center() + v.position.xy();
      EXPECT_TRUE(v.position.x >= -hw - kSlack && v.position.x <= hw + kSlack &&
                  v.position.y >= -hh - kSlack && v.position.y <= hh + kSlack)
          << what << " runs out of its " << own.width << " x " << own.height << " box";
      EXPECT_TRUE(at.x >= screen.x - kSlack && at.x <= screen.x + screen.width + kSlack &&
                  at.y >= screen.y - kSlack && at.y <= screen.y + screen.height + kSlack)
          << what << " is cut off by the window's edge";
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(checked, 0) << where;
}

class LargerTextFit : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    engine::Settings::SetCurrent({});
    Vantrel::PlayerSettings::SetLargerText(true);
    engine::Screen::Set(GetParam().width, GetParam().height, 96);
  }
  void TearDown() override {
    Vantrel::PlayerSettings::SetLargerText(false);
    engine::Settings::SetCurrent({});
  }
  std::string Where(const char* scene) const {
    return std::string(scene) + " at " + std::to_string(GetParam().width) + "x" +
           std::to_string(GetParam().height) + ":";
  }
  Game game;
};

TEST_P(LargerTextFit, EveryMenuSceneKeepsItsTextInside) {
  for (const char* scene : {"IntroScene", "MenuScene", "LevelScene", "CreditsScene",
                            "SettingsScene", "GameoverScene", "WinScene"}) {
    ASSERT_TRUE(game.App().LoadScene(scene)) << scene;
    game.App().RunFrames(3, kFrame);
    ExpectTextsFit(Where(scene));
    if (HasFailure()) return;
  }
}

TEST_P(LargerTextFit, ThePlaySceneItsPauseMenuAndItsSettingsPanelKeepTheirTextInside) {
  // The first lesson shows once the first purrkin is in.
  game.StartWave(0);
  for (int i = 0; i < 1800 && purrkin::Tutorial::ShowingName().empty(); ++i)
    game.App().Frame(kFrame);
  ASSERT_FALSE(purrkin::Tutorial::ShowingName().empty());
  game.App().RunFrames(60, kFrame);
  ExpectTextsFit(Where("the first wave"));
  game.StartWave(3);
  game.App().RunFrames(150, kFrame);  // the banner has dropped in
  ExpectTextsFit(Where("MainScene"));
  purrkin::GameController* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  gc->Pause();
  game.App().RunFrames(2, kFrame);
  ExpectTextsFit(Where("the pause menu"));
  engine::GameObject* canvas = gc->GetPauseMenu() ? gc->GetPauseMenu()->Parent() : nullptr;
  ASSERT_NE(canvas, nullptr);
  content::OpenSettingsPanel(canvas, nullptr);
  game.App().RunFrames(2, kFrame);
  ExpectTextsFit(Where("the settings over play"));
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, LargerTextFit, ::testing::ValuesIn(kShapes),
                         [](const auto& shape) {
                           return std::to_string(shape.param.width) + "x" +
                                  std::to_string(shape.param.height);
                         });

}  // namespace
}  // namespace app
