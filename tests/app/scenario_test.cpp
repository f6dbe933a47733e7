/*
 * Checks the scenario language in two halves: turning text into commands, and running those
 * commands against a game. ParseScenario yields either a list of commands, each with its line
 * number and words, or an error that names the line. For the second half RunText parses a text and
 * gives the commands to a ScenarioRunner over a FakeDriver, which counts frames and records
 * presses, keys and other calls instead of playing. Tests set the fake's fields before the run,
 * then compare its records, the exit code and the error text. Time in the fake moves only through
 * Frame, so frame counts come out exact.
 */
#include "app/scenario.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/base/stop_signal.h"
#include "support/temp_dir.h"

using namespace app;

TEST(ScenarioParse, AcceptsTheDocumentedCommandsAndSkipsCommentsAndBlanks) {
  auto parse = ParseScenario(R"(# a comment
seed 7
frametime 0.02
setting unlocked_wave 4

boot
until scene == "MenuScene" timeout 10
press 1 320 400
drag 1 100 200 screen
release 1
tap 50 60 screen
stir 2 ccw 3000
stir 1 4000 radius 300 hold
expect purrkins[0].dirt <= 0.5   # trailing comment
log-contains "Level 1 # not a comment"
dump out.json
)");
  ASSERT_FALSE(parse.error) << *parse.error;
  // Fatal on a mismatch, because the lines below index up to 12.
  ASSERT_EQ(parse.commands.size(), 14u);
  EXPECT_EQ(parse.commands[4].line, 7);
  // The words stay as written, quotes included, so that the string "MenuScene" can still be told
  // from a bare word, which `expect` refuses.
  EXPECT_EQ(parse.commands[4].args,
            (std::vector<std::string>{"scene", "==", "\"MenuScene\"", "timeout", "10"}));
  // A # inside quotes belongs to the string, while the one after `expect` above starts a comment.
  EXPECT_EQ(parse.commands[12].args[0], "\"Level 1 # not a comment\"");
}

TEST(ScenarioParse, RejectsUnknownAndMalformedLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"boot\nfly 3\n", "line 2: unknown command 'fly'"},
      {"frames\n", "line 1: 'frames' takes 1 arguments"},
      {"frames ten\n", "line 1: bad argument 'ten'"},
      {"press 1 2 3 world\n", "line 1: expected 'screen'"},
      {"expect wave = 3\n", "line 1: bad argument '='"},
      {"expect scene == MainScene\n", "line 1: bad argument 'MainScene'"},
      {"until wave == 1 after 3\n", "line 1: expected 'timeout S'"},
      {"log-contains \"open\n", "line 1: unterminated"},
      {"stir 2 sideways\n", "line 1: expected cw, ccw or a speed"},
      {"frametime 0\n", "line 1: frametime must be positive"},
      {"frames 99999999999\n", "line 1: bad argument '99999999999'"},
      {"seed -1\n", "line 1: bad argument '-1'"},
      {"seed 18446744073709551616\n", "line 1: bad argument '18446744073709551616'"},
      {"seed +5\n", "line 1: bad argument '+5'"},
      // A byte order mark only counts at the very start of the file.
      {"boot\n\xEF\xBB\xBF"
       "boot\n",
       "line 2: unknown command '\\xef\\xbb\\xbfboot'"},
      {"wait 0x10\n", "line 1: bad argument '0x10'"},
      {"boot\nexpect lose > false\n", "line 2: '>' cannot order true or false"},
      {"until paused <= true\n", "line 1: '<=' cannot order true or false"},
      {"seed 1\nwave 10\n", "line 2: wave takes a wave index from 0 to 9, not '10'"},
      {"boot\nkey f13\n", "line 2: unknown key 'f13'"},
      {"key-down shift\n", "line 1: unknown key 'shift'"},
      {"key-up\n", "line 1: 'key-up' takes 1 arguments"},
      {"wave -1\n", "line 1: wave takes a wave index from 0 to 9, not '-1'"},
      {"hold Towel\n", "line 1: 'hold' takes 2 arguments"},
      {"hold Towel -1\n", "line 1: negative count"},
      {"slide MusicVolumeSlider 1.5\n", "line 1: a slider value runs from 0 to 1"},
      {"slide MusicVolumeSlider -0.1\n", "line 1: a slider value runs from 0 to 1"},
      {"slide MusicVolumeSlider\n", "line 1: 'slide' takes 2 arguments"},
      {"swipe-line 3\n", "line 1: 'swipe-line' takes 0 arguments"},
      // Numbers are checked in the type they run as: coordinates, times and speeds are floats.
      {"stir 1 1e300\n", "line 1: expected cw, ccw or a speed, got '1e300'"},
      {"stir 1 cw 1e300\n", "line 1: bad argument '1e300' for stir"},
      {"stir 1 cw 300 radius 0\n", "line 1: expected a radius above 0 after 'radius', got '0'"},
      {"stir 1 radius 280 cw\n", "line 1: bad argument 'cw' for stir"},
      {"stir 1 ccw radius\n", "line 1: bad argument 'radius' for stir"},
      {"stir 1 hold cw\n", "line 1: expected cw, ccw or a speed, got 'hold'"},
      {"autoplay 5 skill lucky\n",
       "line 1: expected perfect, expert, decent or casual after 'skill', got 'lucky'"},
      {"autoplay 5 skill\n", "line 1: expected perfect, expert, decent or casual after 'skill'"},
      {"autoplay 5 until wave >= \"x\" skill decent\n",
       "line 1: expected 'until PATH OP VALUE' after the seconds"},
      {"autoplay 5 skill decent until wave = 1\n", "line 1: bad argument '=' for autoplay"},
      {"autoplay 5 until lose > true\n", "line 1: '>' cannot order true or false"},
      {"boot\ndrag 0 -1e300 0\n", "line 2: bad argument '-1e300' for drag"},
      {"frametime 1e39\n", "line 1: bad argument '1e39'"},
      {"until frame > 1 timeout 1e40\n", "line 1: bad argument '1e40'"},
      {"expect frame < 1e400\n", "line 1: bad argument '1e400'"},
      {"expect buttons[99999999999999999999] == 1\n",
       "line 1: bad index '99999999999999999999' in path 'buttons[99999999999999999999]'"},
      {"until purrkins[-1].dirt < 1\n", "line 1: bad index '-1'"},
      {"expect purrkins[].dirt < 1\n", "line 1: bad index ''"},
      {"expect purrkins[0.dirt < 1\n", "line 1: unclosed '['"},
      {"", "no commands"},
      {"# nothing but a comment\n\n   \n", "no commands"},
      {"fl\x01y\xff 3\n", "line 1: unknown command 'fl\\x01y\\xff'"},
  };
  for (const Case& c : cases) {
    // Nothing runs here: a fault on the second line is reported by the parse itself, before the
    // `boot` on the first could start anything.
    auto parse = ParseScenario(c.text);
    ASSERT_TRUE(parse.error) << c.text;
    EXPECT_NE(parse.error->find(c.message), std::string::npos) << *parse.error;
  }
}

// A VALUE is compared as a double, so it may lie beyond what a float holds.
TEST(ScenarioParse, AValueMayBeAnyFiniteDouble) {
  // 1e300 is far beyond a float's limit of about 3.4e38 but fits a double, whereas 1e400 fits
  // neither and is refused above. The index 2147483647 is the largest a signed 32-bit int holds.
  auto parse = ParseScenario("expect time < 1e300\nexpect purrkins[2147483647].dirt > -1e300\n");
  EXPECT_FALSE(parse.error) << *parse.error;
}

TEST(ScenarioFile, AFileThatCannotBeReadIsAParseErrorNotAnEmptyScenario) {
  TempDir dir;
  // A folder opens like a file on some systems but has nothing to read.
  ScenarioParse folder = LoadScenarioFile(dir.Path().string());
  // An error is required here because an unreadable file taken as empty text would hide the real
  // cause behind "no commands".
  ASSERT_TRUE(folder.error);
  EXPECT_NE(folder.error->find("cannot read"), std::string::npos) << *folder.error;
  ScenarioParse missing = LoadScenarioFile((dir.Path() / "missing.scn").string());
  ASSERT_TRUE(missing.error);
  EXPECT_NE(missing.error->find("cannot read"), std::string::npos) << *missing.error;

  // The temporary stream closes at the end of the statement, so both lines are on disk before the
  // file is loaded.
  std::ofstream((dir.Path() / "ok.scn").string()) << "boot\nframes 2\n";
  ScenarioParse ok = LoadScenarioFile((dir.Path() / "ok.scn").string());
  ASSERT_FALSE(ok.error) << *ok.error;
  EXPECT_EQ(ok.commands.size(), 2u);
}

namespace {

// A driver over a tiny fake state: enough to check the runner's own logic.
class FakeDriver : public GameDriver {
 public:
  // Sum of the frame times passed to Frame; RealTime returns it too, so a limit measured in real
  // time also advances by frames and does not depend on the speed of the machine.
  double now = 0;
  int frames = 0;
  // Calls in the order they came. Moves are only counted, in `moves`, since one or more a frame
  // would swamp the list.
  std::vector<std::string> events;
  std::vector<app::BotSkill> skills;  // the bot's skill at each change of it
  void Seed(uint64_t seed) override { seeds.push_back(seed); }
  std::vector<uint64_t> seeds;
  void SetSetting(const std::string&, int) override {}
  void Boot() override { events.push_back("boot"); }
  void StartWave(int) override {}
  bool LoadScene(const std::string&) override { return true; }
  // The hook runs last, so it sees the count with the current frame included; the signal test
  // relies on that to act in frame 5.
  void Frame(float dt) override {
    now += dt;
    ++frames;
    if (onFrame) onFrame();
  }
  std::function<void()> onFrame;
  void PointerDown(int id, engine::Vector2 at, bool) override {
    events.push_back("down " + std::to_string(id));
    // Kept apart from the events, so that tests of order need not care about positions.
    presses.push_back(at);
  }
  void PointerMove(int, engine::Vector2, bool) override { ++moves; }
  void PointerUp(int id) override { events.push_back("up " + std::to_string(id)); }
  // Has no buttons at all, which gives `click` its failure case.
  bool ButtonCenter(const std::string& name, engine::Vector2&, std::string& error) override {
    error = "no button " + name;
    return false;
  }
  // Knows a single object; any other name takes the error path, whatever `at` was set to before.
  bool ObjectCenter(const std::string& name, engine::Vector2& at, std::string& error) override {
    at = {100, 200};
    if (name == "SoapDispenser") return true;
    error = "no object " + name;
    return false;
  }
  // Maps 0 to 1 onto x from 100 to 300, so 0.25 lies at 150.
  bool SliderPoint(const std::string& name, float value, engine::Vector2& at,
                   std::string& error) override {
    at = {100 + 200 * value, 50};
    if (name == "MusicVolumeSlider") return true;
    error = "no slider " + name;
    return false;
  }
  bool LineEnds(engine::Vector2& left, engine::Vector2& right) override {
    left = {0, 0};
    right = {520, 0};
    return true;
  }
  bool Key(const std::string&) override { return true; }
  bool KeyState(const std::string& name, bool down) override {
    events.push_back((down ? "key-down " : "key-up ") + name);
    return true;
  }
  engine::Vector2 WasherCenter() override { return {320, 430}; }
  // Two clean purrkins that drift one unit along x a frame; the second is hung by someone
  // else when `gone` is set.
  std::vector<int> CleanPurrkins() override { return {4, 9}; }
  // The x coordinate is the current frame count and y is the id, so a recorded press tells which
  // purrkin was looked up and in which frame. Purrkin 9 can vanish here while CleanPurrkins still
  // lists it.
  bool PurrkinAt(int id, engine::Vector2& at) override {
    if (id == 9 && gone) return false;
    at = {static_cast<float>(frames), static_cast<float>(id)};
    return true;
  }
  bool gone = false;
  std::vector<engine::Vector2> presses;
  std::vector<engine::Vector2> DryPurrkins() override { return {}; }
  // Notes a skill only when it differs from the last one, so a long autoplay leaves one entry. The
  // step advances the frame itself, which is how autoplay makes time pass in the fake.
  void AutoplayStep(float dt, app::BotSkill skill) override {
    if (skills.empty() || skills.back() != skill) skills.push_back(skill);
    Frame(dt);
  }
  void StopAutoplay() override { events.push_back("bot leaves"); }
  // The game does not end by itself, so the length of an autoplay comes from its seconds or its
  // `until`.
  bool GameOverOrWon() override { return false; }
  // Empty: this run does not draw; otherwise why the picture could not be written.
  std::string screenshotError;
  // Returns false in both cases; only the error text separates "not drawing" from "could not
  // write".
  bool Screenshot(const std::string&, std::string& error) override {
    error = screenshotError;
    return false;
  }
  // Three values are enough: one number to count on, one string, and one boolean for the type
  // checks. Any other path is missing from the state, which one failure case uses.
  Json State() override {
    Json s = Json::MakeObject();
    s.Set("frame", frames);
    s.Set("scene", "MainScene");
    s.Set("lose", false);
    return s;
  }
  double RealTime() override { return now; }
  int moves = 0;
};

// Runs a text on the caller's driver and returns the exit code. The driver is not reset, so a
// second call adds to the frames and events of the first.
int RunText(FakeDriver& driver, const std::string& text, std::string* err = nullptr) {
  auto parse = ParseScenario(text);
  // Has to be EXPECT, because the ASSERT macros return without a value and so fit only functions
  // returning void.
  EXPECT_FALSE(parse.error);
  std::ostringstream out, errs;
  ScenarioRunner runner(driver, out, errs);
  int code = runner.Run(parse.commands);
  if (err) *err = errs.str();
  return code;
}

}  // namespace

// The same seeds as --seed, and a file an editor saved with a byte order mark.
TEST(ScenarioRunner, TakesEverySeedFromZeroToTheLargestAfterAByteOrderMark) {
  FakeDriver d;
  // 4294967296 is 2^32, which would turn into 0 if a seed passed through 32 bits on its way.
  EXPECT_EQ(RunText(d, "\xEF\xBB\xBFseed 18446744073709551615\nseed 0\nseed 4294967296\n"), 0);
  EXPECT_EQ(d.seeds, (std::vector<uint64_t>{18446744073709551615ull, 0, 4294967296ull}));
}

// SIGINT or SIGTERM ends every kind of command between two frames, with 128 + the signal as the
// exit code and the line it stopped in.
TEST(ScenarioRunner, AStopSignalEndsAnyCommandBetweenFrames) {
  // The handler must be in place before the first raise, or SIGTERM would end the test program
  // itself.
  engine::CatchStopSignals();
  for (const char* text : {"frames 100000\n", "wait 1000\n",
                           "until frame > 1000000 timeout 10000\n", "autoplay 1000\n"}) {
    FakeDriver d;
    d.onFrame = [&d] {
      // Raised from inside the fifth frame, so the command is under way and has far more time left
      // to run.
      if (d.frames == 5) ::raise(SIGTERM);
    };
    std::string err;
    // 128 + 15 = 143. The trailing "frames 1" would bring the count to 6, so the 5 checked next
    // shows that no later command ran either.
    EXPECT_EQ(RunText(d, std::string("boot\n") + text + "frames 1\n", &err), 128 + SIGTERM) << text;
    EXPECT_EQ(d.frames, 5) << text;
    EXPECT_NE(err.find("line 2: "), std::string::npos) << err;
    EXPECT_NE(err.find("stopped by signal 15"), std::string::npos) << err;
    // The signal stays noted until it is cleared; without this the next text would start with a
    // stop already pending.
    engine::ClearStopSignal();
    engine::CatchStopSignals();
  }
}

TEST(ScenarioRunner, TimeAdvancesOnlyThroughFrameCommands) {
  FakeDriver d;
  // Three frames, then 0.5 s at 60 a second for 30 more, makes 33; `until` adds 7 and stops at 40
  // exactly. The `expect` then takes no frame of its own.
  EXPECT_EQ(RunText(d, "frames 3\nwait 0.5\nuntil frame >= 40\nexpect frame == 40\n"), 0);
  EXPECT_EQ(d.frames, 40);
}

TEST(ScenarioRunner, FailedChecksExitOneAndNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"boot\nexpect scene == \"MenuScene\"\n", "line 2: expect failed: scene is \"MainScene\""},
      {"expect lose == true\n", "lose is false"},
      {"expect nothing == 1\n", "nothing is not in the state"},
      {"until frame >= 1000 timeout 1\n", "timed out"},
      {"click PlayButton\n", "no button PlayButton"},
      {"hold Nothing 1\n", "no object Nothing"},
      {"slide NoSlider 0.5\n", "no slider NoSlider"},
      {"log-contains \"never written\"\n", "no log line contains"},
  };
  // A fresh driver for each case keeps one failure's frames and events out of the next. The
  // `until` row cannot succeed: one second is about 60 frames, far short of 1000.
  for (const Case& c : cases) {
    FakeDriver d;
    std::string err;
    EXPECT_EQ(RunText(d, c.text, &err), 1) << c.text;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

// `hold` keeps pointer 0 down for its seconds and lifts it; `swipe-line` presses, moves once a
// frame for 0.3 s and lifts.
TEST(ScenarioRunner, HoldAndSwipeLineTakeTheirTime) {
  FakeDriver d;
  EXPECT_EQ(RunText(d, "hold SoapDispenser 0.5\n"), 0);
  // Half a second is 30 frames, and the whole command takes one more.
  EXPECT_EQ(d.frames, 31);
  EXPECT_EQ(RunText(d, "swipe-line\n"), 0);
  // 0.3 s is 18 frames, matching the 18 moves below, and two further frames pass without a move.
  // The 31 of the first run are still in the count.
  EXPECT_EQ(d.frames, 31 + 20);
  EXPECT_EQ(d.moves, 18);
  EXPECT_EQ(d.events, (std::vector<std::string>{"down 0", "up 0", "down 0", "up 0"}));
}

// `slide` is a tap of pointer 0 on the slider where the value lies, one frame down.
TEST(ScenarioRunner, SlideTapsTheSliderAtItsValue) {
  FakeDriver d;
  EXPECT_EQ(RunText(d, "slide MusicVolumeSlider 0.25\n"), 0);
  EXPECT_EQ(d.events, (std::vector<std::string>{"down 0", "up 0"}));
  // One frame with the pointer down and one after it is lifted.
  EXPECT_EQ(d.frames, 2);
}

TEST(ScenarioRunner, TapCleanTapsEachTargetAndStirHoldsPointerZero) {
  FakeDriver d;
  EXPECT_EQ(RunText(d, "tap-clean\nstir 0.5\n"), 0);
  // Three pairs: one tap for each of the two clean purrkins, then the single press that `stir`
  // holds until its end.
  EXPECT_EQ(d.events,
            (std::vector<std::string>{"down 0", "up 0", "down 0", "up 0", "down 0", "up 0"}));
  // Half a second is 30 frames; the lower bound leaves room for one of them to pass without a
  // move.
  EXPECT_GE(d.moves, 29);
}

// The load turns while the taps go on: each purrkin is looked up just before its own tap, and
// one that has left the washer meanwhile is not tapped. A tap takes two frames.
TEST(ScenarioRunner, TapCleanTapsEachPurrkinWhereItIsWhenItsTurnComes) {
  FakeDriver d;
  d.frames = 10;
  EXPECT_EQ(RunText(d, "tap-clean\n"), 0);
  // Starting from frame 10, purrkin 4 is pressed at x = 10. Its tap takes two frames, so purrkin 9
  // is found at x = 12 and the run ends at 14. Positions all read at the start would give 10
  // twice.
  EXPECT_EQ(d.presses, (std::vector<engine::Vector2>{{10, 4}, {12, 9}}));
  EXPECT_EQ(d.frames, 14);
  FakeDriver gone;
  gone.gone = true;
  // A purrkin that has gone is skipped without an error: the exit code stays 0 and its tap costs
  // no frames, so only the two of purrkin 4 remain.
  EXPECT_EQ(RunText(gone, "tap-clean\n"), 0);
  EXPECT_EQ(gone.presses, (std::vector<engine::Vector2>{{0, 4}}));
  EXPECT_EQ(gone.frames, 2);
}

TEST(ScenarioRunner, AutoplayTakesTheBotOutOfTheGameWhenItsTimeIsUp) {
  FakeDriver d;
  EXPECT_EQ(RunText(d, "autoplay 0.5\nboot\n"), 0);
  EXPECT_EQ(d.frames, 30);
  // The order matters: the bot has to leave before the next command begins, or it could still act
  // during that command.
  EXPECT_EQ(d.events, (std::vector<std::string>{"bot leaves", "boot"}));
}

TEST(ScenarioRunner, AutoplayPlaysAtTheSkillNamed) {
  FakeDriver d;
  // 0.1 s is 6 frames. The second line starts at frame 6 and its condition ends it at 9, before
  // its own time is up. The first names no skill and must play at Perfect.
  EXPECT_EQ(RunText(d,
                    "autoplay 0.1\nautoplay 0.1 skill casual until frame >= 9\n"
                    "autoplay 0.1 skill decent\n"),
            0);
  EXPECT_EQ(d.skills, (std::vector<app::BotSkill>{app::BotSkill::Perfect, app::BotSkill::Casual,
                                                  app::BotSkill::Decent}));
  EXPECT_EQ(d.frames, 6 + 3 + 6) << "the second stops as the ninth frame has run";
}

TEST(ScenarioRunner, KeyDownAndKeyUpHoldAKeyBetweenThem) {
  FakeDriver d;
  EXPECT_EQ(RunText(d, "key-down a\nframes 3\nkey-up a\nkey-down right\n"), 0);
  // "right" is still down when the scenario ends, and no key-up is added for it.
  EXPECT_EQ(d.events, (std::vector<std::string>{"key-down a", "key-up a", "key-down right"}));
  // Only the `frames 3` takes time; pressing and releasing a key cost no frame.
  EXPECT_EQ(d.frames, 3);
}

TEST(ScenarioRunner, ADumpThatCannotBeWrittenFails) {
  // /dev/full takes the open and the buffered write; only the flush at the close fails.
  for (const char* file : {"/no-such-folder/state.json", "/dev/full"}) {
    FakeDriver d;
    std::string err;
    EXPECT_EQ(RunText(d, std::string("dump ") + file + "\n", &err), 1) << file;
    // A failed open and a failed flush must give the same message with the path in it, so the user
    // need not know at which stage the write broke.
    EXPECT_NE(err.find(std::string("line 1: dump failed: cannot write ") + file), std::string::npos)
        << err;
  }
}

TEST(ScenarioRunner, AScreenshotIsSkippedWithoutDrawingButAFailedWriteFails) {
  FakeDriver skipped;
  // The fake reports failure with an empty error, which the runner must take as "nothing is drawn
  // here" and carry on with exit code 0.
  EXPECT_EQ(RunText(skipped, "screenshot shot.png\n"), 0);
  FakeDriver broken;
  broken.screenshotError = "cannot write shot.png";
  std::string err;
  EXPECT_EQ(RunText(broken, "screenshot shot.png\nframes 1\n", &err), 1);
  EXPECT_NE(err.find("line 1: screenshot failed: cannot write shot.png"), std::string::npos) << err;
  // The `frames 1` after the failed picture was not reached, so a failure ends the scenario at its
  // line.
  EXPECT_EQ(broken.frames, 0);
}
