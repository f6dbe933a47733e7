// libFuzzer target: the settings reader must take any file back unchanged after a rewrite.
#include <stdlib.h>

#include <cstdio>

#include "app/description.h"
#include "engine/base/log.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One folder for the whole run, in memory where there is one: every input is written and
  // fsynced twice.
  static const std::filesystem::path folder = [] {
    app::DescribeGame();  // the corpus holds the game's files
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/pw-fuzz-settings-XXXXXX";
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  std::string why = fuzz::CheckSettingsRoundTrip(data, size, folder);
  if (!why.empty()) {
    std::fprintf(stderr, "settings round trip: %s\n", why.c_str());
    __builtin_trap();
  }
  return 0;
}
