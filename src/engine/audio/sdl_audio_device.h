#pragma once
// The real output: SDL's default audio device, whose callback thread only mixes.

#include <cstdint>
#include <memory>

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  // The opened device, or a null device with one info line when none can be opened. Unless
  // verbose, standard error is quiet while SDL and the libraries under it open the device.
  static std::unique_ptr<AudioDevice> Open(bool verbose = false);
  ~SdlAudioDevice() override;
  bool IsNull() const override { return false; }

 private:
  SdlAudioDevice() = default;
  static void Callback(void* userdata, uint8_t* stream, int length);

  uint32_t _device = 0;
};

}  // namespace engine
