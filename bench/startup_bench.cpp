// Start-up to the first drawn frame, as a player launching the game waits for it: everything
// registered (art drawn, sounds synthesised), a GL ES context through SDL's offscreen driver,
// the first scene booted and its first frame drawn and presented. Prints the wall time from the
// start of main and the CPU time the process used (steadier on a busy machine). Goal: under
// 250 ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "app/game.h"
#include "app/game_driver.h"
#include "bench/goal.h"
#include "engine/app/sdl_platform.h"
#include "engine/base/settings.h"

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

}  // namespace

int main() {
  auto start = std::chrono::steady_clock::now();
  engine::Settings::SetCurrent(std::filesystem::path{});
  app::Game game({.headless = true, .mute = true});
  double content = Milliseconds(start);
  engine::SdlPlatform platform;
  engine::WindowOptions window;
  window.offscreen = true;
  if (!platform.Open(window)) {
    std::fprintf(stderr, "%s\n", platform.Error().c_str());
    return engine::kExitNoDisplay;
  }
  double opened = Milliseconds(start);
  app::RealGameDriver driver(game, &platform);
  driver.Boot();
  driver.Frame(1.0f / 60.0f);
  double first = Milliseconds(start);
  double cpu = 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  std::printf(
      "content registered %.0f ms, GL context %.0f ms, first frame drawn %.0f ms "
      "(CPU %.0f ms; goal < 250): %s\n",
      content, opened - content, first, cpu, first < 250 ? "within" : "OVER");
  bench::Goal("start-up to the first drawn frame", first, 250, " ms");
  return 0;
}
