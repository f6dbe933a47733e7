#include "app/game_driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/game.h"
#include "app/key_names.h"
#include "app/scenario.h"

namespace app {
namespace {

TEST(RealGameDriver, PressesEveryKeyNameTheScenarioParserAccepts) {
  Game game;
  RealGameDriver driver(game, nullptr);
  for (std::string_view name : kKeyNames) EXPECT_TRUE(driver.Key(std::string(name))) << name;
}

// Runs scenario text against the real game; the runner keeps its frametime between calls.
int RunText(ScenarioRunner& runner, const std::string& text) {
  ScenarioParse parse = ParseScenario(text);
  EXPECT_FALSE(parse.error) << *parse.error;
  return runner.Run(parse.commands);
}

TEST(RealGameDriver, AClickTakesTwoFramesOfTheScenariosFrameTime) {
  Game game;
  RealGameDriver driver(game, nullptr);
  std::ostringstream out, err;
  ScenarioRunner runner(driver, out, err);
  ASSERT_EQ(RunText(runner, "boot\nuntil scene == \"MenuScene\" timeout 30\nframetime 0.05\n"), 0)
      << err.str();
  double before = driver.RealTime();
  ASSERT_EQ(RunText(runner, "click PlayButton\n"), 0) << err.str();
  EXPECT_NEAR(driver.RealTime() - before, 0.1, 1e-6);
}

TEST(RealGameDriver, ALookupReadsWhatTheWholeStateHolds) {
  Game game;
  RealGameDriver driver(game, nullptr);
  std::ostringstream out, err;
  ScenarioRunner runner(driver, out, err);
  ASSERT_EQ(
      RunText(runner, "seed 3\nwave 0\nuntil purrkins.count >= 2 timeout 30\nstir 2\nframes 30\n"),
      0)
      << err.str();
  Json state = driver.State();
  for (const char* path :
       {"scene", "frame", "fader.alpha", "buttons.count", "buttons[0].name",
        "button.PauseButton.enabled", "wave", "paused", "current.effective", "pool",
        "purrkins.count", "purrkins[1].x", "line.free.count", "line.purrkins.count", "banner.text",
        "darken.alpha", "music.Base", "music.FasterAdd"}) {
    Json whole, one;
    ASSERT_TRUE(state.Find(path, whole)) << path;
    ASSERT_TRUE(driver.Lookup(path, one)) << path;
    EXPECT_EQ(one.Dump(), whole.Dump()) << path;
  }
  Json none;
  EXPECT_FALSE(driver.Lookup("purrkins[99].x", none));
  EXPECT_FALSE(driver.Lookup("nothing", none));
}

}  // namespace
}  // namespace app
