// The engine takes what it knows of the game from the app's description: another description
// gives another settings file header, screen and camera, and the game's own keeps the files
// players already have readable.

#include "engine/base/app_description.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/description.h"
#include "engine/app/app.h"
#include "engine/base/settings.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps line endings as written, since the tests compare the whole text. A file that
  // cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppDescriptionTest : public ::testing::Test {
 protected:
  // The description is shared by the whole process, so a test that replaces it would otherwise
  // change the tests after it.
  void TearDown() override { app::DescribeGame(); }
};

TEST_F(AppDescriptionTest, TheGamesSettingsFileKeepsItsFirstLine) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // Settings reads it.
  std::ofstream(dir.Path() / Settings::kFileName) << "purrkin-settings 1\ni unlocked_wave 4\n";
  Settings settings(dir.Path());
  EXPECT_EQ(settings.GetInt("unlocked_wave"), 4);
  settings.SetInt("unlocked_wave", 5);
  // The change is in the file while the Settings object is still alive, under the same header
  // line.
  EXPECT_EQ(ReadFile(dir.Path() / Settings::kFileName), "purrkin-settings 1\ni unlocked_wave 5\n");
}

TEST_F(AppDescriptionTest, AnotherAppGetsItsOwnHeaderScreenAndCamera) {
  AppDescription other;
  other.name = "Other";
  other.settingsHeader = "other-settings 3";
  other.screenWidth = 800;
  other.screenHeight = 600;
  other.viewHalfHeight = 50;
  AppDescription::Describe(other);

  TempDir dir;
  {
    // The block ends this object before the file is overwritten below.
    Settings settings(dir.Path());
    settings.SetInt("level", 2);
  }
  EXPECT_EQ(ReadFile(dir.Path() / Settings::kFileName), "other-settings 3\ni level 2\n");
  std::ofstream(dir.Path() / Settings::kFileName) << "purrkin-settings 1\ni level 7\n";
  // The header does not match the current description, so the stored 7 is ignored and the fallback
  // returned.
  EXPECT_EQ(Settings(dir.Path()).GetInt("level", -1), -1) << "the game's file is not the other's";

  // The new screen size applies from Describe on, before an App exists.
  EXPECT_EQ(Screen::Width(), 800);
  EXPECT_EQ(Screen::Height(), 600);
  App app;
  // A new camera takes its size from viewHalfHeight.
  EXPECT_EQ(GameObject::Create("camera")->AddComponent<Camera>()->OrthographicSize(), 50);
}

TEST_F(AppDescriptionTest, TheGameDescribesItsPortraitScreen) {
  App app;
  EXPECT_EQ(Screen::Width(), 576);
  EXPECT_EQ(Screen::Height(), 1024);
  EXPECT_EQ(GameObject::Create("camera")->AddComponent<Camera>()->OrthographicSize(), 568);
}

}  // namespace
}  // namespace engine
