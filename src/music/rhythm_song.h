#pragma once
// A beat clock over a playing voice. It runs smoothly on the frame clock and is pulled back to
// the voice's play position only when the two drift more than 50 ms apart; it holds while the
// voice does not play. Ask it from per-frame code: it updates at most once per real time.

#include "engine/audio/audio_voice.h"
#include "engine/scene/object.h"

namespace Vantrel {

class RhythmSong {
 public:
  // Drift beyond which the clock jumps to the audio position, in seconds.
  static constexpr float kMaxDrift = 0.05f;

  // The voice should hold its clip already; the clip's sample rate is taken now.
  RhythmSong(engine::AudioVoice& audioSource, float beatsPerMinute);
  virtual ~RhythmSong() = default;

  float BeatsPerMinute() const { return _beatsPerMinute; }
  float BeatsPerSecond() const { return _beatsPerSecond; }
  float SecondsPerBeat() const { return _secondsPerBeat; }

  // Seconds of the song.
  float CurrentTime();
  float CurrentBeat() { return CurrentTime() * BeatsPerSecond(); }
  // Whether the last clock update crossed a beat boundary.
  bool Beat();
  float TimeToBeat(float time) const { return BeatsPerSecond() * time; }
  float BeatToTime(float beat) const { return SecondsPerBeat() * beat; }

  // Fades the voice out at `speed` volume units a second of real time and then stops it.
  void Fade(float speed = 1.0f);
  void StopMusic();
  // In debug mode the clock is the voice's play position at every update.
  void ToggleDebugMode(bool debug) { _debugMode = debug; }

 protected:
  void SetBeatsPerMinute(float beatsPerMinute);

 private:
  void UpdateClock();

  float _beatsPerMinute = 0;
  float _beatsPerSecond = 0;
  float _secondsPerBeat = 0;
  engine::Ref<engine::AudioVoice> _audioSource;
  float _inverseFrequency = 0;
  float _audioLatency = 0;
  float _lastUpdateTime = -1;
  float _currentTime = 0;
  float _previousTime = -1;
  bool _debugMode = false;
};

}  // namespace Vantrel
