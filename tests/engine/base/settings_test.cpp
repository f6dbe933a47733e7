#include "engine/base/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "engine/base/log.h"
#include "support/scoped_env.h"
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

namespace engine {
namespace {

std::filesystem::path SettingsFile(const TempDir& dir) {
  return dir.Path() / Settings::kFileName;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const std::string kWave5 = "purrkin-settings 1\ni unlocked_wave 5\ns name Tom\n";

// Runs body where file permissions bind: as root, in a child that has become nobody. The body
// returns "" when it held, otherwise what went wrong.
std::string Unprivileged(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string why = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? body() : "cannot drop root";
    (void)!::write(pipeFds[1], why.data(), why.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string why;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) why.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? why : "the child died";
}

}  // namespace

// Only a missing file is a first start: a file the game may not read still holds the player's
// progress, so it is reported and never written over while the game plays on in memory.
TEST(Settings, UnreadableFileIsReportedAndNeverWrittenOverThatRun) {
  TempDir dir;
  WriteFile(SettingsFile(dir), kWave5);
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(SettingsFile(dir), std::filesystem::perms::none);
  std::string why = Unprivileged([&]() -> std::string {
    LogCapture capture;
    Settings settings(dir.Path());
    if (!capture.Contains(LogLevel::Warning, "cannot be read: Permission denied"))
      return "no warning naming the cause";
    settings.SetInt("unlocked_wave", 1);
    if (settings.GetInt("unlocked_wave", 0) != 1) return "the value is not kept in memory";
    if (settings.Writable() || settings.FailedSaves() != 1) return "the save was not refused";
    return "";
  });
  EXPECT_EQ(why, "");
  std::filesystem::permissions(SettingsFile(dir), std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadFile(SettingsFile(dir)), kWave5);
}

// Files edited by hand on another system still read as ours; a genuinely corrupt one is kept
// beside, byte for byte, before the first save replaces it.
TEST(Settings, CrlfAndByteOrderMarkReadAsOrdinaryFiles) {
  const std::string texts[] = {
      "\xEF\xBB\xBFpurrkin-settings 1\ni unlocked_wave 5\ns name Tom\n",
      "purrkin-settings 1\r\ni unlocked_wave 5\r\ns name Tom\r\n",
      "\xEF\xBB\xBFpurrkin-settings 1\r\ni unlocked_wave 5\r\ns name Tom",
  };
  for (const std::string& text : texts) {
    TempDir dir;
    WriteFile(SettingsFile(dir), text);
    LogCapture capture;
    Settings settings(dir.Path());
    EXPECT_EQ(settings.GetInt("unlocked_wave", 0), 5) << text;
    EXPECT_EQ(settings.GetString("name"), "Tom") << text;
    EXPECT_TRUE(capture.Lines().empty()) << text;
    settings.SetInt("unlocked_wave", 6);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / Settings::kCorruptFileName)) << text;
  }
}

TEST(Settings, CorruptFileIsKeptBesideBeforeItIsReplaced) {
  const std::string corrupt[] = {
      "garbage\n",
      std::string("purrkin-settings\0 1\ni unlocked_wave 5\n", 38),
      "purrkin-settings 1\ni unlocked_wave 5\ni lost notanumber\n",
  };
  for (const std::string& text : corrupt) {
    TempDir dir;
    WriteFile(SettingsFile(dir), text);
    {
      LogCapture capture;
      Settings settings(dir.Path());
      EXPECT_TRUE(capture.Contains(LogLevel::Warning, Settings::kCorruptFileName)) << text;
      // Reading alone changes nothing on the disk.
      EXPECT_FALSE(std::filesystem::exists(dir.Path() / Settings::kCorruptFileName));
      settings.SetInt("unlocked_wave", 7);
    }
    EXPECT_EQ(ReadFile(dir.Path() / Settings::kCorruptFileName), text);
    EXPECT_EQ(Settings(dir.Path()).GetInt("unlocked_wave", 0), 7);
    // One copy, the newest: a later corrupt file takes its place.
    WriteFile(SettingsFile(dir), "newer garbage");
    Settings(dir.Path()).SetInt("unlocked_wave", 8);
    EXPECT_EQ(ReadFile(dir.Path() / Settings::kCorruptFileName), "newer garbage");
  }
}

// Each write has a temp file of its own: one left behind by a dead writer, or a link put in
// the way, is never opened, let alone followed and truncated.
TEST(Settings, EachWriteUsesATempFileOfItsOwn) {
  TempDir dir;
  WriteFile(dir.Path() / "victim", "keep me");
  std::filesystem::create_symlink(dir.Path() / "victim",
                                  dir.Path() / (std::string(Settings::kFileName) + ".tmp"));
  Settings settings(dir.Path());
  settings.SetInt("unlocked_wave", 3);
  EXPECT_EQ(ReadFile(dir.Path() / "victim"), "keep me");
  EXPECT_EQ(Settings(dir.Path()).GetInt("unlocked_wave", 0), 3);
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(Settings, SecondInstanceOnTheSameFolderKeepsItsProgressInMemory) {
  TempDir dir;
  Settings first(dir.Path());
  first.SetInt("unlocked_wave", 4);
  {
    LogCapture capture;
    Settings second(dir.Path());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "in use by another running game"));
    EXPECT_EQ(second.GetInt("unlocked_wave", 0), 4);
    second.SetInt("unlocked_wave", 9);
    EXPECT_EQ(second.GetInt("unlocked_wave", 0), 9);
    EXPECT_FALSE(second.Writable());
    EXPECT_EQ(second.FailedSaves(), 1);
  }
  first.SetInt("name", 1);
  EXPECT_EQ(first.FailedSaves(), 0);
  EXPECT_EQ(ReadFile(SettingsFile(dir)), "purrkin-settings 1\ni name 1\ni unlocked_wave 4\n");
}

// Only regular files up to a size cap are read: a FIFO would hang the start and a link to a
// device would read without end. The warning says why, and the entry is left as it is.
TEST(Settings, OnlyRegularFilesUpToTheCapAreRead) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"fifo", [](const auto& p) { ::mkfifo(p.c_str(), 0644); }, "is not a regular file"},
      {"link to /dev/zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is not a regular file"},
      {"folder", [](const auto& p) { std::filesystem::create_directory(p); },
       "is not a regular file"},
      {"large file",
       [](const auto& p) {
         WriteFile(p, "purrkin-settings 1\n" + std::string(Settings::kMaxFileSize, '\n'));
       },
       "is larger than 1 MB"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.make(SettingsFile(dir));
    auto kind = std::filesystem::symlink_status(SettingsFile(dir)).type();
    LogCapture capture;
    Settings settings(dir.Path());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.reason)) << c.what;
    settings.SetInt("unlocked_wave", 2);
    EXPECT_EQ(settings.GetInt("unlocked_wave", 0), 2) << c.what;
    EXPECT_EQ(std::filesystem::symlink_status(SettingsFile(dir)).type(), kind) << c.what;
    EXPECT_EQ(settings.FailedSaves(), 1) << c.what;
  }
}

// A failed save is counted (the game tells the player) and its log line names the real cause.
TEST(Settings, FailedSaveIsCountedAndNamesTheRealCause) {
  TempDir dir;
  WriteFile(dir.Path() / "file", "x");
  LogCapture capture;
  Settings settings(dir.Path() / "file" / "sub");
  settings.SetInt("unlocked_wave", 5);
  EXPECT_EQ(settings.FailedSaves(), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Not a directory")) << capture.Lines()[0].text;
  EXPECT_EQ(settings.GetInt("unlocked_wave", 0), 5);
}

// Killed at any moment of a save, the file is the old content or the new, never a torn one.
TEST(Settings, KilledWhileSavingLeavesTheOldOrTheNewFile) {
  TempDir dir;
  const std::string padding(3000, 'p');
  auto contentFor = [&](int n) {
    return "purrkin-settings 1\ns padding " + padding + "\ni unlocked_wave " + std::to_string(n) +
           "\n";
  };
  Settings(dir.Path()).SetString("padding", padding);
  std::mt19937 random(19);
  constexpr int kKills = 300;
  int seenValues = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t child = ::fork();
    if (child == 0) {
      Log::SetPrintLevel(LogLevel::Error);
      Settings settings(dir.Path());
      for (int n = 0;; ++n) settings.SetInt("unlocked_wave", n);
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    std::string text = ReadFile(SettingsFile(dir));
    std::string expected;
    if (text == "purrkin-settings 1\ns padding " + padding + "\n") {
      expected = text;
    } else {
      Settings reopened(dir.Path());
      expected = contentFor(reopened.GetInt("unlocked_wave", -1));
      ++seenValues;
    }
    ASSERT_EQ(text, expected) << "kill " << kill;
  }
  EXPECT_GT(seenValues, kKills / 2);
}

}  // namespace engine

namespace engine {

// The XDG rules: XDG_DATA_HOME counts only as an absolute path; otherwise $HOME/.local/share.
// An empty value once put the folder at the filesystem root, a relative one under wherever the
// game was started.
TEST(Settings, TheDataFolderFollowsTheXdgRulesAndIsNeverMadeByAsking) {
  TempDir dir;
  const std::string home = (dir.Path() / "home").string();
  const std::string data = (dir.Path() / "data").string();
  const std::filesystem::path homeFolder = dir.Path() / "home/.local/share/Vantrel/PurrkinWash";
  const struct {
    const char* xdg;
    const char* home;
    std::filesystem::path folder;  // empty: none
  } cases[] = {
      {nullptr, home.c_str(), homeFolder},
      {"", home.c_str(), homeFolder},
      {"relative/data", home.c_str(), homeFolder},
      {data.c_str(), home.c_str(), dir.Path() / "data/Vantrel/PurrkinWash"},
      {data.c_str(), nullptr, dir.Path() / "data/Vantrel/PurrkinWash"},
      {nullptr, nullptr, {}},
      {"", "", {}},
      {"relative", "also/relative", {}},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv homeVar("HOME", c.home);
    std::string why;
    EXPECT_EQ(Settings::DefaultFolder(&why), c.folder)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    if (c.folder.empty()) {
      EXPECT_NE(why.find("HOME"), std::string::npos) << why;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "home"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data"));
}

// A run that wanted the player's folder and has none keeps its progress in memory, logs the
// cause and counts each save as failed, so the game shows the notice.
TEST(Settings, AStoreWithoutTheFolderItWantedCountsEverySaveAsFailed) {
  LogCapture capture;
  Settings::SetCurrentWithoutFolder("HOME is not set");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "No data folder for progress (HOME is not set)"));
  Settings::Current().SetInt("unlocked_wave", 3);
  Settings::Current().SetInt("unlocked_wave", 4);
  EXPECT_EQ(Settings::Current().GetInt("unlocked_wave"), 4);
  EXPECT_EQ(Settings::Current().FailedSaves(), 2);
  // A store meant for memory only (tests, scenarios) never counts a failure.
  Settings::SetCurrent({});
  Settings::Current().SetInt("unlocked_wave", 3);
  EXPECT_EQ(Settings::Current().FailedSaves(), 0);
}

}  // namespace engine

namespace engine {

// A settings.txt that is a link stays one: the progress goes to the file it points to, through
// a temp file beside that file, and nothing is left behind. A link into a folder that is not
// there is refused with a warning, and the save counts as failed.
TEST(Settings, ALinkedFileIsSavedThroughToItsTargetOrRefused) {
  const struct {
    const char* what;
    bool targetExists;
    bool folderExists;
    bool saved;
  } cases[] = {
      {"live link", true, true, true},
      {"dangling link", false, true, true},
      {"link into a missing folder", false, false, false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "game");
    const std::filesystem::path elsewhere = dir.Path() / "kept";
    if (c.folderExists) std::filesystem::create_directory(elsewhere);
    const std::filesystem::path target = elsewhere / "progress.txt";
    if (c.targetExists) WriteFile(target, kWave5);
    const std::filesystem::path link = dir.Path() / "game" / Settings::kFileName;
    std::filesystem::create_symlink("../kept/progress.txt", link);

    LogCapture capture;
    Settings settings(dir.Path() / "game");
    EXPECT_EQ(settings.GetInt("unlocked_wave"), c.targetExists ? 5 : 0) << c.what;
    settings.SetInt("unlocked_wave", 7);
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.what;
    EXPECT_EQ(settings.FailedSaves(), c.saved ? 0 : 1) << c.what;
    if (c.saved) {
      EXPECT_EQ(Settings(dir.Path() / "game").GetInt("unlocked_wave"), 7) << c.what;
      size_t files = 0;
      for (const auto& entry : std::filesystem::directory_iterator(elsewhere)) {
        (void)entry;
        ++files;
      }
      EXPECT_EQ(files, 1u) << c.what << ": a temp file was left beside the target";
    } else {
      EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cannot be written")) << c.what;
      EXPECT_FALSE(std::filesystem::exists(elsewhere)) << c.what;
    }
  }
}

}  // namespace engine
