#pragma once
// The process's one audio output. The app installs the device it opened at start-up (the SDL
// device, or the null device for --headless); until then, and in tests, a null device is made
// on first use. The frame loop calls Advance with each frame's real step, which moves the null
// device's DSP clock and does nothing on a real device.

#include <memory>

#include "engine/audio/audio_device.h"

namespace engine {

class AudioSystem {
 public:
  // Replaces the output. Voices made on the previous device keep it alive and stay on it, so
  // install once, before the first AudioVoice.
  static void Install(std::shared_ptr<AudioDevice> device);
  static std::shared_ptr<AudioDevice> Device();
  static Mixer& GetMixer() { return Device()->GetMixer(); }
  static void Advance(double seconds) { Device()->Advance(seconds); }
  static double DspTime() { return GetMixer().DspTime(); }
  // No real output could be opened (see AudioDevice::OutputMissing).
  static bool OutputMissing() { return Device()->OutputMissing(); }
  // Drops the installed device (closing it when no voice holds it).
  static void Shutdown();
};

}  // namespace engine
