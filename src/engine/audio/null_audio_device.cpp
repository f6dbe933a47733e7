/*
 * Pulls the mixer by elapsed seconds instead of a sound card's callback.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"

namespace engine {

NullAudioDevice::NullAudioDevice(int rate, bool standsInForMissing) : _missing(standsInForMissing) {
  _mixer = std::make_unique<Mixer>(rate);
}

void NullAudioDevice::Advance(double seconds) {
  // The negated test also turns away NaN.
  if (!(seconds > 0.0)) return;
  const double wanted = seconds * _mixer->Rate() + _carry;
  int64_t frames = int64_t(std::floor(wanted));
  // At 48000 Hz, 0.0001 s makes 4.8 frames: 4 run now, 0.8 waits for the next call.
  _carry = wanted - double(frames);
  constexpr int kBlock = 1024;
  _scratch.resize(2 * kBlock);
  while (frames > 0) {
    const int n = int(std::min<int64_t>(frames, kBlock));
    if (_mixing)
      _mixer->Mix(_scratch.data(), n);
    else
      _mixer->Skip(n);
    frames -= n;
  }
}

}  // namespace engine
