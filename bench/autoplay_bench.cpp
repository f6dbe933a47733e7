// The wall time of the built-in bot playing all ten waves from wave 0, headless, with a fixed
// frame time of 1/60 s: the figure behind `make demo` and the long end-to-end scenario. Goal:
// under 60 s of wall time. Reports the game time played and how many times faster than real
// time the run went.

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/game.h"
#include "app/game_driver.h"
#include "bench/goal.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "gameplay/game_controller.h"
#include "gameplay/play_session.h"

namespace {

void BM_AutoplayAllWaves(benchmark::State& state) {
  for (auto _ : state) {
    engine::Settings::SetCurrent({});
    engine::Random::InitState(static_cast<uint64_t>(state.range(0)));
    engine::Application::SetHeadless(true);
    app::Game game({.headless = true});
    app::RealGameDriver driver(game, nullptr);
    driver.StartWave(0);
    std::ostringstream log;
    auto start = std::chrono::steady_clock::now();
    int code = driver.RunAutoplay(log);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(wall);
    double game_seconds = engine::Time::GameTimeDouble();
    state.counters["wall_s"] = wall;
    state.counters["game_s"] = game_seconds;
    state.counters["game_per_wall"] = wall > 0 ? game_seconds / wall : 0;
    state.counters["won"] = code == 0 ? 1 : 0;
    state.counters["wave_reached"] = purrkin::PlaySession::Current().Wave();
    bench::Record("bot plays all ten waves", wall, 60, " s");
  }
}
BENCHMARK(BM_AutoplayAllWaves)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

PW_BENCHMARK_MAIN();
