// libFuzzer target: the input journal's reader on any bytes: a journal, a cut one, a damaged
// one, or none at all.
#include <cstdio>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why = fuzz::CheckJournalReader(data, size);
  if (!why.empty()) {
    std::fprintf(stderr, "journal reader: %s\n", why.c_str());
    __builtin_trap();
  }
  return 0;
}
