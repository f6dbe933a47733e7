// Every test program runs the engine as the game describes itself, as the game's own runs do,
// from before the first test (a test that builds no Game still gets the game's screen, camera
// and settings file).

#include "app/description.h"

namespace {

[[maybe_unused]] const bool kDescribed = [] {
  app::DescribeGame();
  return true;
}();

}  // namespace
