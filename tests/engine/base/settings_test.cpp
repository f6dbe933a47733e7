#include "engine/base/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/log.h"
#include "support/temp_dir.h"

namespace engine {

TEST(Settings, ValuesSurviveAReopen) {
  TempDir dir;
  {
    Settings settings(dir.Path());
    settings.SetInt("unlocked_wave", 4);
    settings.SetString("Vantrel.InputManager", "a value with spaces\nand a newline \\ too");
    settings.SetString("empty", "");
  }
  Settings reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("unlocked_wave", 0), 4);
  EXPECT_EQ(reopened.GetString("Vantrel.InputManager"),
            "a value with spaces\nand a newline \\ too");
  EXPECT_TRUE(reopened.HasKey("empty"));
  EXPECT_EQ(reopened.GetString("empty", "x"), "");
  EXPECT_EQ(reopened.GetInt("absent", 7), 7);
  // A string read as an integer gives the default, not garbage.
  EXPECT_EQ(reopened.GetInt("empty", 3), 3);
}

TEST(Settings, EveryKindOfWhitespaceInKeysAndValuesSurvivesAReopen) {
  const std::string texts[] = {"tab\there", "vertical\vtab", "form\ffeed", " \t\r\n "};
  for (const std::string& text : texts) {
    TempDir dir;
    {
      Settings settings(dir.Path());
      settings.SetInt("unlocked_wave", 6);
      settings.SetString("value", text);
      settings.SetInt(text, 9);
    }
    LogCapture capture;
    Settings reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("value"), text);
    EXPECT_EQ(reopened.GetInt(text, 0), 9);
    EXPECT_EQ(reopened.GetInt("unlocked_wave", 0), 6);
    EXPECT_TRUE(capture.Lines().empty());
  }
}

TEST(Settings, CorruptOrMissingFileReadsAsDefaultsWithOneWarning) {
  const char* corrupt[] = {"garbage", "purrkin-settings 1\ni unlocked_wave notanumber\n",
                           "purrkin-settings 1\nq key 1\n",
                           "purrkin-settings 1\ni key 99999999999\n"};
  for (const char* text : corrupt) {
    TempDir dir;
    std::ofstream(dir.Path() / Settings::kFileName) << text;
    LogCapture capture;
    Settings settings(dir.Path());
    EXPECT_EQ(settings.GetInt("unlocked_wave", 0), 0) << text;
    EXPECT_EQ(capture.Lines().size(), 1u) << text;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "corrupt")) << text;
  }
  TempDir empty;
  LogCapture capture;
  Settings settings(empty.Path());
  EXPECT_EQ(settings.GetInt("unlocked_wave", 0), 0);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(Settings, OneBadLineLosesOnlyItsOwnValue) {
  const char* badLines[] = {"i wave notanumber", "q key 1", "i key 99999999999", "s bad\\x y", "s"};
  for (const char* bad : badLines) {
    TempDir dir;
    std::ofstream(dir.Path() / Settings::kFileName) << "purrkin-settings 1\ni unlocked_wave 4\n"
                                                    << bad << "\ns name Tom\n";
    LogCapture capture;
    Settings settings(dir.Path());
    EXPECT_EQ(settings.GetInt("unlocked_wave", 0), 4) << bad;
    EXPECT_EQ(settings.GetString("name"), "Tom") << bad;
    EXPECT_EQ(capture.Lines().size(), 1u) << bad;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "corrupt")) << bad;
  }
}

// An empty key cannot be written in a form the reader takes back, so it is refused.
TEST(Settings, EmptyKeyIsRefusedWithAnErrorAndTheFileStaysReadable) {
  TempDir dir;
  LogCapture capture;
  {
    Settings settings(dir.Path());
    settings.SetInt("unlocked_wave", 4);
    settings.SetInt("", 1);
    settings.SetString("", "x");
    EXPECT_FALSE(settings.HasKey(""));
  }
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "empty key"));
  LogCapture reopening;
  Settings reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("unlocked_wave", 0), 4);
  EXPECT_FALSE(reopened.HasKey("x"));
  EXPECT_TRUE(reopening.Lines().empty());
}

TEST(Settings, CrashBeforeRenameLeavesTheOldValue) {
  TempDir dir;
  Settings(dir.Path()).SetInt("unlocked_wave", 2);
  // A write that died before its rename leaves only a temp file behind.
  std::ofstream(dir.Path() / (std::string(Settings::kFileName) + ".tmp"))
      << "purrkin-settings 1\ni unl";
  EXPECT_EQ(Settings(dir.Path()).GetInt("unlocked_wave", 0), 2);
  // The next write replaces the file whole and leaves no temp file.
  Settings settings(dir.Path());
  settings.SetInt("unlocked_wave", 3);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / (std::string(Settings::kFileName) + ".tmp")));
  EXPECT_EQ(Settings(dir.Path()).GetInt("unlocked_wave", 0), 3);
}

TEST(Settings, UnwritableFolderLogsAnErrorAndKeepsTheValueInMemory) {
  TempDir dir;
  std::ofstream(dir.Path() / "file") << "x";
  LogCapture capture;
  Settings settings(dir.Path() / "file" / "sub");
  settings.SetInt("unlocked_wave", 5);
  EXPECT_EQ(settings.GetInt("unlocked_wave", 0), 5);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot write settings"));
}

}  // namespace engine
