// libFuzzer target: the command line parser on any arguments (split at NUL bytes).
#include <cstdio>

#include "app/description.h"
#include "engine/base/log.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool described = [] {
    app::DescribeGame();  // the usage names the data folder
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)described;
  std::string why = fuzz::CheckOptionParser(data, size);
  if (!why.empty()) {
    std::fprintf(stderr, "option parser: %s\n", why.c_str());
    __builtin_trap();
  }
  return 0;
}
