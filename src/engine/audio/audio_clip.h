#pragma once
// A sound held in memory: interleaved float samples in [-1, 1] at the clip's own rate. The mixer
// resamples clips whose frequency differs from the device's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int channels = 1;       // 1 (mono) or 2 (stereo, interleaved left/right)
  int frequency = 44100;  // samples per second per channel
  std::vector<float> samples;

  // Frames are the samples of one channel: the unit of play positions.
  int64_t Frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
  double Length() const { return frequency > 0 ? double(Frames()) / frequency : 0.0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
