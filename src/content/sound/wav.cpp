/*
 * Turns clips into WAV files: the header and samples are first laid out in one byte buffer, which
 * is then written in a single call. The export walks the shared sound bank and carries on past a
 * sound that fails.
 */
#include "content/sound/wav.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "content/sound/sound_bank.h"
#include "engine/base/log.h"

namespace content {
namespace {

// Low byte first, as RIFF requires, whatever the byte order of the host.
void Put16(std::vector<char>& out, uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

void PutTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
  const uint16_t channels = uint16_t(std::clamp(clip.channels, 1, 2));
  const uint32_t rate = uint32_t(std::max(clip.frequency, 1));
  const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second: 48000 Hz mono at 2 bytes a sample gives 96000.
  Put32(out, rate * channels * 2);
  Put16(out, uint16_t(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : clip.samples) {
    // Clamping first keeps loud samples from wrapping round in 16 bits; 1.0 becomes 32767 and -1.0
    // becomes -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, uint16_t(int16_t(v)));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), std::streamsize(out.size()));
  file.close();
  // Tested after close, so a failed open, write or final flush all end up here.
  if (!file) {
    engine::Log::Error("Could not write sound file {0}", path.string());
    return false;
  }
  return true;
}

int ExportSounds(const std::filesystem::path& dir) {
  // A folder that cannot be made is said once, not once for every sound.
  std::error_code made;
  std::filesystem::create_directories(dir, made);
  // Creating a folder that already exists is no error, so write access is checked separately.
  if (made || ::access(dir.c_str(), W_OK) != 0) {
    engine::Log::Error("Cannot write to the export folder {0}: {1}", dir.string(),
                       made ? made.message() : std::strerror(errno));
    return 0;
  }
  int written = 0;
  for (const SoundAsset& asset : SoundBank()) {
    const std::filesystem::path file = dir / (asset.path + ".wav");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      engine::Log::Error("Could not create folder {0}: {1}", file.parent_path().string(),
                         ec.message());
      continue;
    }
    if (WriteWav(file, *asset.clip)) ++written;
  }
  engine::Log::Info("Exported {0} sounds to {1}", written, dir.string());
  return written;
}

}  // namespace content
