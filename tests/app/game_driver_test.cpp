#include "app/game_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game.h"
#include "app/key_names.h"

namespace app {
namespace {

TEST(RealGameDriver, PressesEveryKeyNameTheScenarioParserAccepts) {
  Game game;
  RealGameDriver driver(game, nullptr);
  for (std::string_view name : kKeyNames) EXPECT_TRUE(driver.Key(std::string(name))) << name;
}

}  // namespace
}  // namespace app
