// libFuzzer target: the scenario reader and the state-path lookup take any text without a crash.
#include <cstdio>

#include "engine/base/log.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why = fuzz::CheckScenarioReader(data, size);
  if (!why.empty()) {
    std::fprintf(stderr, "scenario reader: %s\n", why.c_str());
    __builtin_trap();
  }
  return 0;
}
