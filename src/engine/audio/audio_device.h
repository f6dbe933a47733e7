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
  // True when a real output was asked for and none could be opened (never for a run that
  // chose the null device, as --headless does): the game then shows its sound switches as
  // unavailable.
  virtual bool OutputMissing() const { return false; }
  // Called by the frame loop with the frame's real step. Only the null device uses it.
  virtual void Advance(double seconds) { (void)seconds; }
  // Opens an output made to open later (OpenAudioDeviceLater); true once it plays, or for a
  // device that was open from the start.
  virtual bool Start() { return true; }

 protected:
  AudioDevice() = default;
  std::unique_ptr<Mixer> _mixer;
};

class NullAudioDevice : public AudioDevice {
 public:
  // standsInForMissing: made because no real output could be opened.
  explicit NullAudioDevice(int rate = 48000, bool standsInForMissing = false);
  bool IsNull() const override { return true; }
  bool OutputMissing() const override { return _missing; }
  // Mixes the whole frames of seconds * rate and carries the fraction to the next call, so the
  // clock never drifts from the sum of the steps.
  void Advance(double seconds) override;
  // Off: the voices and the clock move on exactly as mixed, but no sound is made, so the meters
  // read nothing. For a frame measured as a player's, whose mixing is the sound card thread's.
  void SetMixing(bool mixing) { _mixing = mixing; }
  bool Mixing() const { return _mixing; }

 private:
  double _carry = 0.0;
  bool _missing = false;
  bool _mixing = true;
  std::vector<float> _scratch;
};

// Opens the default output (float stereo at whatever rate it offers). Without one, or with
// headless set, returns a null device and logs one info line. What the sound system's own
// libraries print while the device opens (ALSA's complaints on a machine without a sound card)
// is kept off the terminal unless verbose is set.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless, bool verbose = false);

// The default output with its mixer ready at 48 kHz but the output itself opened only at
// Start(): for a browser page, where opening it takes a noticeable moment and nothing may sound
// before the player's first touch anyway. Start() failing leaves a silent game, as no device does.
std::unique_ptr<AudioDevice> OpenAudioDeviceLater(bool verbose = false);

}  // namespace engine
