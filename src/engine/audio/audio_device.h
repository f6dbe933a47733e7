#pragma once
// Where the mixer's output goes. The SDL device pulls blocks from its own thread; the null
// device (headless runs, tests, machines without a sound card) mixes and discards as the frame
// loop advances it, so the DSP clock then follows the game clock.

#include <memory>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  Mixer& GetMixer() { return *_mixer; }
  int Rate() const { return _mixer->Rate(); }
  virtual bool IsNull() const = 0;
  // Called by the frame loop with the frame's real step. Only the null device uses it.
  virtual void Advance(double seconds) { (void)seconds; }

 protected:
  AudioDevice() = default;
  std::unique_ptr<Mixer> _mixer;
};

class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(int rate = 48000);
  bool IsNull() const override { return true; }
  // Mixes the whole frames of seconds * rate and carries the fraction to the next call, so the
  // clock never drifts from the sum of the steps.
  void Advance(double seconds) override;

 private:
  double _carry = 0.0;
  std::vector<float> _scratch;
};

// Opens the default output (float stereo at whatever rate it offers). Without one, or with
// headless set, returns a null device and logs one info line.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless);

}  // namespace engine
