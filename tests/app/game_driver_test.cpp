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

}  // namespace
}  // namespace app
