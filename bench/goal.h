#pragma once
// A benchmark's figure beside the goal its source states, on one line that `make bench` gathers
// into its summary:  goal <benchmark>: <figure> (goal <= <limit>): within | OVER
// Google Benchmark programs record their figures while they run and print them after
// (PW_BENCHMARK_MAIN); plain programs print theirs with Goal() directly.

// The browser build's play benchmark is a plain program, built without Google Benchmark.
#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>
#endif

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

enum class Better { Lower, Higher };

inline bool Goal(const std::string& name, double figure, double limit, const char* unit,
                 Better better = Better::Lower) {
  bool within = better == Better::Lower ? figure <= limit : figure >= limit;
  std::printf("goal %s: %.3g%s (goal %s %.3g%s): %s\n", name.c_str(), figure, unit,
              better == Better::Lower ? "<=" : ">=", limit, unit, within ? "within" : "OVER");
  return within;
}

struct Recorded {
  std::string name;
  std::vector<double> figures;  // one a run or repetition; the median is reported
  double limit;
  const char* unit;
  Better better;
};

inline std::vector<Recorded>& RecordedGoals() {
  static std::vector<Recorded> goals;
  return goals;
}

// Keeps a figure of one run, to be set against its goal once every benchmark has run.
inline void Record(const std::string& name, double figure, double limit, const char* unit,
                   Better better = Better::Lower) {
  for (Recorded& r : RecordedGoals())
    if (r.name == name) {
      r.figures.push_back(figure);
      return;
    }
  RecordedGoals().push_back({name, {figure}, limit, unit, better});
}

inline void PrintRecordedGoals() {
  for (Recorded& r : RecordedGoals()) {
    std::sort(r.figures.begin(), r.figures.end());
    Goal(r.name, r.figures[r.figures.size() / 2], r.limit, r.unit, r.better);
  }
}

}  // namespace bench

// BENCHMARK_MAIN, then the recorded goals.
#define PW_BENCHMARK_MAIN()                                           \
  int main(int argc, char** argv) {                                   \
    benchmark::Initialize(&argc, argv);                               \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    benchmark::RunSpecifiedBenchmarks();                              \
    benchmark::Shutdown();                                            \
    bench::PrintRecordedGoals();                                      \
    return 0;                                                         \
  }
