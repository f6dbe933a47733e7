#pragma once
// The real output: SDL's default audio device, whose callback thread only mixes.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  // The opened device, or a null device with one info line when none can be opened. Unless
  // verbose, standard error is quiet while SDL and the libraries under it open the device.
  static std::unique_ptr<AudioDevice> Open(bool verbose = false);
  // A device whose mixer runs at `rate` from the start and whose output opens at Start().
  static std::unique_ptr<AudioDevice> OpenLater(int rate, bool verbose = false);
  ~SdlAudioDevice() override;
  bool IsNull() const override { return false; }
  bool OutputMissing() const override { return _missing; }
  bool Start() override;

 private:
  SdlAudioDevice() = default;
  static void Callback(void* userdata, uint8_t* stream, int length);
  // Opens SDL's default output; rate 0 takes the output's own rate for a mixer made here.
  bool OpenOutput(int rate, bool verbose, std::string& why);

  uint32_t _device = 0;
  bool _verbose = false;
  bool _missing = false;  // Start found no output: the game plays on without sound
};

}  // namespace engine
