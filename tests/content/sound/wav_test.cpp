/*
 * Checks the WAV writer by reading its output back as raw bytes and comparing header fields and
 * samples at fixed offsets. The sound bank export is then checked through its return value, the
 * files it leaves and its log lines. Each test writes into its own temporary folder.
 */
#include "content/sound/wav.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "content/sound/sound_bank.h"
#include "engine/base/log.h"
#include "support/temp_dir.h"

namespace content {
namespace {

std::vector<unsigned char> ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Assembles a little-endian value byte by byte, so the result does not depend on the host's byte
// order. Each byte is widened before the shift, which keeps a top byte of 0x80 or more out of a
// signed int's sign bit.
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
int16_t S16(const std::vector<unsigned char>& b, size_t at) {
  // The cast through uint16_t keeps the bit pattern: bytes 01 80 give 0x8001, which reads as
  // -32767.
  return int16_t(uint16_t(b[at] | b[at + 1] << 8));
}

TEST(WriteWav, WritesA16BitPcmFileWithClampedSamples) {
  TempDir dir;
  engine::AudioClip clip;
  clip.channels = 2;
  clip.frequency = 22050;
  clip.samples = {0.0f, 0.5f, -1.0f, 2.0f};
  ASSERT_TRUE(WriteWav(dir.Path() / "a.wav", clip));
  const auto b = ReadAll(dir.Path() / "a.wav");
  ASSERT_EQ(b.size(), 44u + 8u);
  EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
  EXPECT_EQ(U32(b, 4), 36u + 8u);
  EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(S16(b, 20), 1);  // PCM
  EXPECT_EQ(S16(b, 22), 2);  // channels
  EXPECT_EQ(U32(b, 24), 22050u);
  // Bytes per second: 2 channels of 2 bytes make 4 bytes per frame.
  EXPECT_EQ(U32(b, 28), 22050u * 4);
  EXPECT_EQ(S16(b, 34), 16);
  EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
  EXPECT_EQ(U32(b, 40), 8u);
  EXPECT_EQ(S16(b, 44), 0);
  // 0.5 * 32767 is 16383.5, so this expects rounding, where truncation would give 16383. The scale
  // is symmetric, so -1 gives -32767, and 2.0 is clamped to 32767.
  EXPECT_EQ(S16(b, 46), 16384);
  EXPECT_EQ(S16(b, 48), -32767);
  EXPECT_EQ(S16(b, 50), 32767);
}

TEST(WriteWav, UnwritablePathFailsWithAnError) {
  TempDir dir;
  engine::LogCapture log;
  engine::AudioClip clip;
  clip.samples = {0.1f};
  EXPECT_FALSE(WriteWav(dir.Path() / "missing" / "a.wav", clip));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a.wav"));
}

TEST(ExportSounds, AFolderThatCannotBeMadeIsReportedOnce) {
  TempDir dir;
  // A regular file stands where a parent folder is needed, so creating "sounds" below it must
  // fail.
  std::ofstream(dir.Path() / "blocked") << "x";
  engine::LogCapture log;
  EXPECT_EQ(ExportSounds(dir.Path() / "blocked" / "sounds"), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot write to the export folder"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not a directory"));
}

TEST(ExportSounds, WritesEveryClipUnderItsPath) {
  TempDir dir;
  const int written = ExportSounds(dir.Path());
  EXPECT_EQ(written, int(SoundBank().size()));
  for (const SoundAsset& asset : SoundBank()) {
    const auto path = dir.Path() / (asset.path + ".wav");
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * asset.clip->samples.size());
  }
  const auto b = ReadAll(dir.Path() / "Sfx" / "cat3.wav");
  EXPECT_EQ(U32(b, 24), uint32_t(FindSound("Sfx/cat3")->frequency));
}

}  // namespace
}  // namespace content
