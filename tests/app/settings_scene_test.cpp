// The settings screen's controls as a player's pointer reaches them: routed like a touch, in
// the real "SettingsScene" and in the panel over play.

#include "content/scenes/settings_scene.h"

#include <gtest/gtest.h>

#include "app/game.h"
#include "core/sound_settings.h"
#include "engine/base/settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "gameplay/game_controller.h"
#include "menus/settings_menu.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using engine::PointerInput;

class SettingsScreen : public ::testing::Test {
 protected:
  void SetUp() override { engine::Settings::SetCurrent({}); }
  void TearDown() override { engine::Settings::SetCurrent({}); }
  purrkin::VolumeSlider* Slider(const char* name) {
    for (auto* s : engine::World::Current().FindObjectsOfType<purrkin::VolumeSlider>())
      if (s->gameObject().Name() == name) return s;
    return nullptr;
  }
  void Pointer(PointerInput::Type type, engine::Vector2 at) {
    engine::Input::QueuePointer({type, 0, at});
    game.App().Frame(kFrame);
  }
  Game game;
};

// A press sets the value under it, a drag follows the pointer and stops at the ends, and the
// release leaves the value where it was; the music bus follows at once.
TEST_F(SettingsScreen, TheMusicSliderFollowsAPressAndADragToItsEnds) {
  ASSERT_TRUE(game.App().LoadScene("SettingsScene"));
  game.App().RunFrames(2, kFrame);
  purrkin::VolumeSlider* slider = Slider("MusicVolumeSlider");
  ASSERT_NE(slider, nullptr);
  const engine::Vector2 quarter = slider->PointFor(0.25f);
  Pointer(PointerInput::Type::Down, quarter);
  EXPECT_FLOAT_EQ(Vantrel::SoundSettings::MusicVolume(), 0.25f);
  Pointer(PointerInput::Type::Move, slider->PointFor(0.5f) + engine::Vector2{0, 200});
  EXPECT_FLOAT_EQ(Vantrel::SoundSettings::MusicVolume(), 0.5f);
  Pointer(PointerInput::Type::Move, slider->PointFor(3));
  EXPECT_FLOAT_EQ(Vantrel::SoundSettings::MusicVolume(), 1);
  Pointer(PointerInput::Type::Move, slider->PointFor(0) - engine::Vector2{500, 0});
  EXPECT_FLOAT_EQ(Vantrel::SoundSettings::MusicVolume(), 0);
  Pointer(PointerInput::Type::Move, slider->PointFor(0.7f));
  Pointer(PointerInput::Type::Up, slider->PointFor(0.7f));
  EXPECT_FLOAT_EQ(Vantrel::SoundSettings::MusicVolume(), 0.7f);
  // The effects stayed where they were.
  EXPECT_FLOAT_EQ(Vantrel::SoundSettings::EffectsVolume(), 1);
  // A pointer that went down elsewhere does not move the slider when it passes over it.
  Pointer(PointerInput::Type::Down, slider->PointFor(0.5f) + engine::Vector2{0, 300});
  Pointer(PointerInput::Type::Move, slider->PointFor(0.1f));
  Pointer(PointerInput::Type::Up, slider->PointFor(0.1f));
  EXPECT_FLOAT_EQ(Vantrel::SoundSettings::MusicVolume(), 0.7f);
}

// Over play the panel's Back closes it and hands back to whoever opened it; the play scene
// carries on where it was.
TEST_F(SettingsScreen, ThePanelOverPlayClosesOnBackAndPlayGoesOn) {
  game.StartWave(0);
  game.App().RunFrames(30, kFrame);
  purrkin::GameController* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  engine::GameObject* canvas = gc->GetPauseMenu()->Parent();
  int closed = 0;
  engine::GameObject* panel = content::OpenSettingsPanel(canvas, [&] { ++closed; });
  game.App().RunFrames(2, kFrame);
  engine::Button* back = nullptr;
  for (auto* b : engine::World::Current().FindObjectsOfType<engine::Button>())
    if (b->gameObject().Name() == "BackButton") back = b;
  ASSERT_NE(back, nullptr);
  engine::Ref<engine::GameObject> alive(panel);
  back->Click();
  game.App().RunFrames(2, kFrame);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_EQ(purrkin::GameController::Instance.Get(), gc);
}

}  // namespace
}  // namespace app
