/*
 * Checks how a command line becomes options, which combinations are refused and which runs may
 * touch the player's stored progress. Parse puts a program name in front of the given arguments
 * and hands them to ParseOptions, whose result carries the options and, when something is wrong,
 * an error text. Tests of good input first make sure that there is no error and then read the
 * options; tests of bad input search the message for the words that point at the fault. The last
 * test also opens settings, so it changes environment variables and the process-wide current
 * settings and has to put them back.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// Takes the list by value so that inserting the program name leaves the caller's table row alone.
// The array has no null pointer after the last argument, unlike the one main receives, so the
// count alone marks its end.
ParsedOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "purrkin-wash");
  return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, ReadsValuesOfEveryKind) {
  ParsedOptions p =
      Parse({"--offscreen", "--wave", "3", "--seed", "42", "--window", "1280x720", "--screenshot",
             "a.png", "--at", "2.5", "--dump-state", "-", "--verbose"});
  // What follows << is evaluated only when the assertion fails, so *p.error is read only when
  // there is an error to read.
  ASSERT_FALSE(p.error) << *p.error;
  EXPECT_TRUE(p.options.offscreen);
  EXPECT_TRUE(p.options.verbose);
  EXPECT_EQ(p.options.wave, 3);
  EXPECT_EQ(p.options.seed, 42u);
  EXPECT_EQ(p.options.windowWidth, 1280);
  EXPECT_EQ(p.options.windowHeight, 720);
  EXPECT_FLOAT_EQ(p.options.screenshotAt, 2.5f);
  EXPECT_EQ(p.options.dumpState, "-");
}

TEST(Options, TakesEverySeedFromZeroToTheLargest) {
  // The second seed is 2^64 - 1, the largest an unsigned 64-bit number holds. strtoull still reads
  // it without overflow, so it can supply the expected value.
  for (const char* seed : {"0", "18446744073709551615"}) {
    ParsedOptions p = Parse({"--seed", seed});
    ASSERT_FALSE(p.error) << *p.error;
    EXPECT_EQ(p.options.seed, std::strtoull(seed, nullptr, 10));
  }
  EXPECT_FALSE(Parse({"--offscreen", "--screenshot", "a.png"}).error);
}

TEST(Options, LeavesTheWindowSizeToTheDisplayUnlessGiven) {
  ParsedOptions p = Parse({});
  ASSERT_FALSE(p.error);
  // Zero stands for "no size given" and cannot be confused with a typed size, since even 10x600 is
  // refused.
  EXPECT_EQ(p.options.windowWidth, 0);
  EXPECT_EQ(p.options.windowHeight, 0);
  EXPECT_FALSE(p.options.verbose);
  // Full screen or not as the window was left, unless this run says.
  EXPECT_FALSE(p.options.fullscreen.has_value());
  // An empty optional equals neither true nor false, so these two lines also prove that a choice
  // was stored.
  EXPECT_EQ(Parse({"--fullscreen"}).options.fullscreen, true);
  EXPECT_EQ(Parse({"--windowed"}).options.fullscreen, false);
}

TEST(Options, AValueThatLooksLikeAnOptionIsAnError) {
  // In each row args[0] is an option that needs a value and args[1] is the option found in the
  // value's place. Both must appear in the message, so that the user sees which word was taken for
  // which.
  const std::vector<std::vector<const char*>> cases = {
      {"--screenshot", "--settings-dir", "X"}, {"--settings-dir", "--mute"}, {"--scenario", "-h"},
      {"--dump-state", "--headless"},          {"--export-icon", "--help"},
  };
  for (const auto& args : cases) {
    ParsedOptions p = Parse(args);
    ASSERT_TRUE(p.error) << args[0] << " " << args[1];
    EXPECT_NE(p.error->find(args[0]), std::string::npos) << *p.error;
    EXPECT_NE(p.error->find(args[1]), std::string::npos) << *p.error;
  }
  // Standard output and negative numbers are values, not options.
  EXPECT_FALSE(Parse({"--headless", "--dump-state", "-"}).error);
  // -1 starts with a dash but must get as far as the range check: the message has to give the
  // range, not complain of a missing value.
  ParsedOptions negative = Parse({"--wave", "-1"});
  ASSERT_TRUE(negative.error);
  EXPECT_NE(negative.error->find("0 to 9"), std::string::npos) << *negative.error;
}

TEST(Options, AnOptionThatCannotApplyInTheChosenModeIsAnError) {
  // Each row is well formed by itself and fails only through its mode or its partner. `named` is
  // the text looked for in the message; for --fullscreen with --windowed that is the word
  // "opposite", as neither option alone is at fault.
  const struct {
    std::vector<const char*> args;
    const char* named;
  } cases[] = {
      {{"--headless", "--window", "800x600"}, "--window"},
      {{"--at", "2"}, "--at"},
      {{"--headless", "--autoplay", "--scenario", "a.scn"}, "--autoplay"},
      {{"--headless", "--wave", "2", "--scenario", "a.scn"}, "--wave"},
      {{"--offscreen", "--screenshot", "a.png", "--scenario", "a.scn"}, "--screenshot"},
      {{"--headless", "--fullscreen"}, "--fullscreen"},
      {{"--offscreen", "--windowed"}, "--windowed"},
      {{"--fullscreen", "--windowed"}, "opposite"},
      {{"--headless", "--autoplay-skill", "decent"}, "--autoplay-skill"},
  };
  for (const auto& c : cases) {
    ParsedOptions p = Parse(c.args);
    ASSERT_TRUE(p.error) << c.named;
    EXPECT_NE(p.error->find(c.named), std::string::npos) << *p.error;
  }
  // What each mode can do stays allowed: the bot and the dump in a window too.
  for (const std::vector<const char*>& ok : {std::vector<const char*>{"--autoplay"},
                                             {"--autoplay", "--dump-state", "s.json"},
                                             {"--window", "400x700", "--wave", "2"},
                                             {"--offscreen", "--window", "390x844"},
                                             {"--fullscreen", "--fullscreen"},
                                             {"--help", "--at", "2"}}) {
    // The last row is the telling one: "--at 2" is an error in the table above, yet passes once
    // --help is there. Repeating --fullscreen passes too, since only the opposite choice
    // conflicts.
    ParsedOptions p = Parse(ok);
    EXPECT_FALSE(p.error) << *p.error;
  }
}

// "purrkin-wash 1.2\n": the name, a dotted version, one line. (No std::regex: g++ 12 warns
// inside it under the sanitizers.)
bool IsVersionLine(const std::string& text) {
  const std::string name = "purrkin-wash ";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // also guards back() against empty text and the subtraction below against wrapping: the name
  // ends in a space, so text that starts with it and ends in a newline is at least one character
  // longer.
  if (text.rfind(name, 0) != 0 || text.back() != '\n') return false;
  // For "purrkin-wash 1.2\n" the name takes 13 of 17 characters, so 17 - 13 - 1 = 3 are left:
  // "1.2".
  const std::string version = text.substr(name.size(), text.size() - name.size() - 1);
  const size_t dot = version.find('.');
  auto digits = [](const std::string& part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
  };
  // Split at the first dot, "1.2" gives "1" and "2". "1.2.3" fails because "2.3" is not all
  // digits, and "1." fails because an empty part is refused.
  return dot != std::string::npos && digits(version.substr(0, dot)) &&
         digits(version.substr(dot + 1));
}

// --version answers in any mode, like --help, with the name and a dotted version.
TEST(Options, VersionIsAnOptionOfItsOwn) {
  for (const std::vector<const char*>& args :
       {std::vector<const char*>{"--version"}, {"--version", "--at", "2"}}) {
    ParsedOptions p = Parse(args);
    ASSERT_FALSE(p.error) << *p.error;
    EXPECT_TRUE(p.options.version);
  }
  // The flag must stay off when it is not asked for, or the loop above would pass with a value
  // that is simply true.
  EXPECT_FALSE(Parse({"--headless"}).options.version);
  EXPECT_TRUE(IsVersionLine(VersionText())) << VersionText();
  EXPECT_NE(UsageText().find("--version"), std::string::npos);
}

TEST(Options, AutoplaySkillNamesHowTheBotPlays) {
  // With no skill named, the bot plays at Perfect.
  EXPECT_EQ(Parse({"--autoplay"}).options.autoplaySkill, app::BotSkill::Perfect);
  for (app::BotSkill skill : {app::BotSkill::Perfect, app::BotSkill::Expert, app::BotSkill::Decent,
                              app::BotSkill::Casual}) {
    // Going from the enum to its name and back through the parser ties the two together: a skill
    // whose name the parser does not know fails here. The string also keeps the characters alive
    // for c_str() during the parse.
    std::string name(app::BotSkillName(skill));
    ParsedOptions p = Parse({"--headless", "--autoplay", "--autoplay-skill", name.c_str()});
    ASSERT_FALSE(p.error) << *p.error;
    EXPECT_EQ(p.options.autoplaySkill, skill) << name;
  }
}

TEST(Options, HelpListsTheKeysTheExitCodesAndWhereProgressIsKept) {
  const std::string usage = UsageText();
  // The needles for exit codes 2 and 3 include their spaces, so they pin the layout of that table
  // as well as its wording.
  for (const char* needle : {"Esc", "F11", "exit codes", "  3  no display", "  2  bad command line",
                             "progress", "--settings-dir", "--export-icon"})
    EXPECT_NE(usage.find(needle), std::string::npos) << needle;
}

TEST(Options, RejectsBadValuesWithAMessageNamingTheOption) {
  // The option that the message must name comes first in each row, even where the trouble is a
  // later one, as with a screenshot asked of a headless run.
  const std::vector<std::vector<const char*>> cases = {
      {"--wave", "10"},
      {"--wave", "-1"},
      {"--wave", "two"},
      {"--wave"},
      {"--seed", "x1"},
      {"--at", "-3"},
      {"--at", "soon"},
      {"--window", "800"},
      {"--window", "800x"},
      {"--window", "x600"},
      {"--window", "10x600"},
      {"--window", "800x99999"},
      {"--window", "800x6o0"},
      // A seed must read back as given, not wrapped round or clamped.
      {"--seed", "-5"},
      {"--seed", "18446744073709551616"},
      {"--seed", "+5"},
      {"--seed", " 5"},
      // Digits and a plain decimal only: what is read must be what was typed.
      {"--at", "0x1p2"},
      {"--at", " 1"},
      {"--at", "1e1"},
      {"--at", "inf"},
      {"--at", "nan"},
      {"--at", "."},
      {"--at", "1e40"},
      {"--window", "+640x+480"},
      {"--window", " 640x480"},
      {"--window", "640x480 "},
      {"--window", "0x400x0x700"},
      {"--wave", " 3"},
      {"--wave", "+3"},
      {"--wave", "0x3"},
      {"--screenshot", "a.png", "--headless"},
      {"--screenshot", "a.png", "--headless", "--offscreen"},
      {"--autoplay-skill", "lucky", "--autoplay"},
      {"--autoplay-skill", "--autoplay"},
  };
  for (const auto& args : cases) {
    ParsedOptions p = Parse(args);
    // The row with "--wave" alone has no second entry, so args[1] may be read only after the size
    // check.
    ASSERT_TRUE(p.error) << args[0] << (args.size() > 1 ? args[1] : "");
    EXPECT_NE(p.error->find(args[0]), std::string::npos) << *p.error;
  }
}

// An empty value is not "not given": `--settings-dir ""` would write into the player's own
// folder, `--screenshot ""` would run until killed, `--scenario ""` start a normal game.
TEST(Options, AnEmptyValueIsAnErrorNamingTheOption) {
  for (const char* option :
       {"--settings-dir", "--screenshot", "--scenario", "--dump-state", "--export-art",
        "--export-sounds", "--export-icon", "--wave", "--seed", "--window", "--at"}) {
    // Offscreen runs accept --screenshot and --window with proper values, so for those two the
    // refusal must come from the empty string, not from the mode.
    ParsedOptions p = Parse({"--offscreen", option, ""});
    ASSERT_TRUE(p.error) << option;
    EXPECT_NE(p.error->find(option), std::string::npos) << *p.error;
  }
}

TEST(Options, ReadsPlainDecimalsAndWholeNumbersAsTyped) {
  const struct {
    const char* at;
    float seconds;
  } cases[] = {{"2", 2.0f}, {"0", 0.0f}, {".5", 0.5f}, {"3.", 3.0f}, {"0.25", 0.25f}};
  // A digit on one side of the point is enough, so ".5" and "3." are read, while the bare "." is
  // refused in the table of bad values.
  for (const auto& c : cases) {
    ParsedOptions p = Parse({"--offscreen", "--screenshot", "a.png", "--at", c.at});
    ASSERT_FALSE(p.error) << *p.error;
    EXPECT_FLOAT_EQ(p.options.screenshotAt, c.seconds) << c.at;
  }
  // 64 and 8192 are accepted as sizes, where 10 and 99999 are refused. "09" has to be read as
  // decimal 9; read as octal, it would stop at the 9.
  ParsedOptions p = Parse({"--window", "64x8192", "--wave", "09"});
  ASSERT_FALSE(p.error) << *p.error;
  EXPECT_EQ(p.options.windowWidth, 64);
  EXPECT_EQ(p.options.windowHeight, 8192);
  EXPECT_EQ(p.options.wave, 9);
}

TEST(Options, OnlyAPlayersOwnWindowedGameUsesTheStoredProgress) {
  // Scenarios store settings of their own ("setting unlocked_wave 0"): run against the player's
  // folder they would wipe the player's progress.
  const struct {
    std::vector<const char*> args;
    bool playerProgress;
  } cases[] = {
      {{}, true},
      {{"--wave", "3"}, true},
      {{"--headless"}, false},
      {{"--offscreen"}, false},
      {{"--offscreen", "--screenshot", "a.png"}, false},
      {{"--scenario", "a.scn"}, false},
      {{"--offscreen", "--scenario", "a.scn"}, false},
      {{"--autoplay"}, false},
  };
  for (const auto& c : cases) {
    ParsedOptions p = Parse(c.args);
    ASSERT_FALSE(p.error) << *p.error;
    EXPECT_EQ(UsesPlayerProgress(p.options), c.playerProgress)
        << (c.args.empty() ? "(none)" : c.args.back());
  }
  // Naming a folder does not turn an offscreen run into the player's own game.
  ParsedOptions told = Parse({"--offscreen", "--settings-dir", "/tmp/x"});
  EXPECT_FALSE(UsesPlayerProgress(told.options));
}

// A windowed game whose data folder cannot be named (no HOME) or made (a read-only home) keeps
// its progress in memory, logs the cause and fails every save, so the notice shows; --help
// names the folder without making it.
TEST(Options, AWindowedGameWithoutAUsableDataFolderSaysSo) {
  TempDir dir;
  // XDG_DATA_HOME would take precedence over HOME, so it is cleared for the whole test; each block
  // below then sets the HOME it needs.
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  {
    ScopedEnv home("HOME", nullptr);
    // The capture has to exist before OpenSettings, which logs the warning.
    engine::LogCapture capture;
    OpenSettings(Parse({}).options);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "HOME is not set"));
    engine::Settings::Current().SetInt("unlocked_wave", 2);
    // One SetInt makes one failed save. The second block expects 1 again, so each OpenSettings
    // must start the count afresh.
    EXPECT_EQ(engine::Settings::Current().FailedSaves(), 1);
    EXPECT_NE(UsageText().find("memory only"), std::string::npos);
  }
  {
    ScopedEnv home("HOME", dir.Path().c_str());
    EXPECT_NE(
        UsageText().find((dir.Path() / ".local/share/Vantrel/PurrkinWash/settings.txt").string()),
        std::string::npos);
    // This has to run before the file of the same name is made below, or it would find that file.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / ".local"));
    // A file where the folder should be: the save fails naming the cause.
    std::ofstream(dir.Path() / ".local") << "x";
    engine::LogCapture capture;
    OpenSettings(Parse({}).options);
    engine::Settings::Current().SetInt("unlocked_wave", 2);
    EXPECT_EQ(engine::Settings::Current().FailedSaves(), 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Cannot write settings"))
        << capture.Lines().size();
  }
  // The current settings outlive this test, so they are replaced here; otherwise later tests in
  // the process would go on using ones tied to this temporary folder.
  engine::Settings::SetCurrent({});
}

}  // namespace
}  // namespace app
