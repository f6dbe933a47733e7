#include "core/player_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/app_description.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/scene/application.h"
#include "engine/ui/text.h"
#include "support/temp_dir.h"

namespace Vantrel {
namespace {

class PlayerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Settings::SetCurrent(folder.Path()); }
  void TearDown() override {
    engine::Settings::SetCurrent({});
    engine::Text::SetSizeScale(1);
    engine::Application::SetFullScreenSwitch(nullptr);
    engine::Application::NotifyFullScreen(false);
  }
  TempDir folder;
};

struct Choice {
  const char* key;
  bool (*get)();
  void (*set)(bool);
};
const Choice kChoices[] = {
    {PlayerSettings::kReducedMotionKey, PlayerSettings::ReducedMotion,
     PlayerSettings::SetReducedMotion},
    {PlayerSettings::kColourAssistKey, PlayerSettings::ColourAssist,
     PlayerSettings::SetColourAssist},
    {PlayerSettings::kLargerTextKey, PlayerSettings::LargerText, PlayerSettings::SetLargerText},
    {PlayerSettings::kLeftHandedKey, PlayerSettings::LeftHanded, PlayerSettings::SetLeftHanded},
    {PlayerSettings::kFullscreenKey, PlayerSettings::Fullscreen, PlayerSettings::SetFullscreen},
};

// Every choice starts off, is stored at once in the progress's own file, and is read back by
// the next start of the game.
TEST_F(PlayerSettingsTest, EachChoiceStartsOffAndIsStoredBesideTheProgress) {
  engine::Settings::Current().SetInt("unlocked_wave", 5);
  for (const Choice& c : kChoices) {
    EXPECT_FALSE(c.get()) << c.key;
    c.set(true);
    EXPECT_TRUE(c.get()) << c.key;
  }
  engine::Settings reread(folder.Path());
  EXPECT_EQ(reread.GetInt("unlocked_wave"), 5);
  for (const Choice& c : kChoices) EXPECT_EQ(reread.GetInt(c.key, -1), 1) << c.key;
  kChoices[0].set(false);
  EXPECT_EQ(engine::Settings(folder.Path()).GetInt(kChoices[0].key, -1), 0);
}

// A corrupt line costs only its own choice; the file is kept beside before it is replaced, as
// for the progress.
TEST_F(PlayerSettingsTest, ACorruptLineLosesOnlyItsOwnChoice) {
  engine::Settings::SetCurrent({});
  std::ofstream(folder.Path() / engine::Settings::kFileName)
      << engine::AppDescription::Current().settingsHeader << "\ni unlocked_wave 4\n"
      << "i colour_assist lots\ni left_handed 1\n";
  engine::LogCapture capture;
  engine::Settings::SetCurrent(folder.Path());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "corrupt"));
  EXPECT_FALSE(PlayerSettings::ColourAssist());
  EXPECT_TRUE(PlayerSettings::LeftHanded());
  EXPECT_EQ(engine::Settings::Current().GetInt("unlocked_wave"), 4);
  PlayerSettings::SetReducedMotion(true);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / engine::Settings::kCorruptFileName));
}

// Larger text reaches every text at once; full screen goes to the window's switch, and a run
// without a window keeps the state.
TEST_F(PlayerSettingsTest, LargerTextAndFullScreenActAtOnce) {
  PlayerSettings::SetLargerText(true);
  EXPECT_FLOAT_EQ(engine::Text::SizeScale(), PlayerSettings::kLargerTextScale);
  PlayerSettings::SetLargerText(false);
  EXPECT_FLOAT_EQ(engine::Text::SizeScale(), 1);

  PlayerSettings::SetFullscreen(true);
  EXPECT_TRUE(engine::Application::FullScreen());
  std::vector<bool> asked;
  // A window that refuses: the state says what the window did, the choice what was asked.
  engine::Application::SetFullScreenSwitch([&](bool on) {
    asked.push_back(on);
    return false;
  });
  PlayerSettings::SetFullscreen(true);
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_FALSE(engine::Application::FullScreen());
  EXPECT_TRUE(PlayerSettings::Fullscreen());
  // F11 and the system change the state behind the settings' back; the choice follows.
  PlayerSettings::NoteFullscreen(false);
  EXPECT_FALSE(PlayerSettings::Fullscreen());
}

// The window comes back where it was left, but only a plausible window: all four values, and
// no side smaller than a usable window.
TEST_F(PlayerSettingsTest, TheWindowIsRememberedWhenPlausible) {
  EXPECT_FALSE(PlayerSettings::Window().has_value());
  PlayerSettings::SetWindow({40, 60, 576, 1024});
  auto place = PlayerSettings::Window();
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->x, 40);
  EXPECT_EQ(place->y, 60);
  EXPECT_EQ(place->width, 576);
  EXPECT_EQ(place->height, 1024);
  // A minimised or broken report is not stored over it.
  PlayerSettings::SetWindow({0, 0, 0, 0});
  EXPECT_EQ(PlayerSettings::Window()->width, 576);
  engine::Settings::Current().SetInt(PlayerSettings::kWindowHeightKey, 20);
  EXPECT_FALSE(PlayerSettings::Window().has_value());
  engine::Settings::Current().DeleteKey(PlayerSettings::kWindowXKey);
  engine::Settings::Current().SetInt(PlayerSettings::kWindowHeightKey, 1024);
  EXPECT_FALSE(PlayerSettings::Window().has_value());
}

}  // namespace
}  // namespace Vantrel
