// Start-up cost of synthesising every sound of the game (the bank is built on a few threads).

#include <benchmark/benchmark.h>

#include "content/sound/sound_bank.h"

namespace {

void BM_BuildSoundBank(benchmark::State& state) {
  for (auto _ : state) {
    auto bank = content::BuildSoundBank();
    benchmark::DoNotOptimize(bank.data());
  }
}

BENCHMARK(BM_BuildSoundBank)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
