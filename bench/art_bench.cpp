// Start-up cost of the art: drawing every picture with cairo and packing the atlas. The budget is
// 150 ms on a developer machine; compare the median of the repetitions with it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/goal.h"
#include "content/art/art_book.h"

namespace {

void BM_BuildArt(benchmark::State& state) {
  content::ArtOptions options;
  options.threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    content::ArtBook art = content::BuildArt(options);
    benchmark::DoNotOptimize(art.Pages().data());
    if (options.threads == 0)
      bench::Record(
          "art, as the game draws it",
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count(),
          150, " ms");
  }
}
// 0 = one thread per core (up to 8), as the game does; 1 = everything on one thread.
BENCHMARK(BM_BuildArt)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace

PW_BENCHMARK_MAIN();
