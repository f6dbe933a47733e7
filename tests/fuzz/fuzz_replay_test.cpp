// The fuzz targets' checks over the seed corpus and every crash input found so far, in the
// ordinary suite: a reader change that breaks one of them fails here without a fuzz run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/log.h"
#include "fuzz_checks.h"
#include "support/temp_dir.h"

namespace {

// Both corpus and regressions need a subdirectory named after the target, even if it holds no
// inputs, because directory_iterator throws on a missing path. The files come in no fixed order.
std::vector<std::filesystem::path> Inputs(const char* target) {
  std::vector<std::filesystem::path> files;
  for (const char* kind : {"corpus", "regressions"})
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(PW_FUZZ_DIR) / kind / target))
      files.push_back(entry.path());
  return files;
}

// Binary mode keeps line endings and other bytes as stored. A file that cannot be opened gives an
// empty string, just as an empty file does.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Borrows the string's buffer: the string must outlive the pointer and stay unmodified meanwhile.
const uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

}  // namespace

TEST(FuzzReplay, SettingsInputsRoundTrip) {
  // One directory serves every input, so anything a check leaves there is present for the next.
  TempDir dir;
  auto inputs = Inputs("settings");
  ASSERT_FALSE(inputs.empty());
  for (const auto& file : inputs) {
    std::string data = Read(file);
    EXPECT_EQ(fuzz::CheckSettingsRoundTrip(Bytes(data), data.size(), dir.Path()), "") << file;
  }
}

TEST(FuzzReplay, ScenarioInputsParseAndLookUpWithoutACrash) {
  auto inputs = Inputs("scenario");
  // With no inputs the loop would check nothing and the test would still pass.
  ASSERT_FALSE(inputs.empty());
  for (const auto& file : inputs) {
    std::string data = Read(file);
    EXPECT_EQ(fuzz::CheckScenarioReader(Bytes(data), data.size()), "") << file;
  }
}

TEST(FuzzReplay, OptionInputsParseWithinTheirRanges) {
  auto inputs = Inputs("options");
  ASSERT_FALSE(inputs.empty());
  for (const auto& file : inputs) {
    std::string data = Read(file);
    // EXPECT lets the remaining files run after a mismatch; the streamed path tells which input
    // caused it.
    EXPECT_EQ(fuzz::CheckOptionParser(Bytes(data), data.size()), "") << file;
  }
}

TEST(FuzzReplay, JournalInputsReadOrAreRefusedWithAReason) {
  auto inputs = Inputs("journal");
  ASSERT_FALSE(inputs.empty());
  for (const auto& file : inputs) {
    std::string data = Read(file);
    EXPECT_EQ(fuzz::CheckJournalReader(Bytes(data), data.size()), "") << file;
  }
}
