#include "music/rhythm_song.h"

#include <cmath>

#include "core/audio_source_fader.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Vantrel {

RhythmSong::RhythmSong(engine::AudioVoice& audioSource, float beatsPerMinute)
    : _audioSource(&audioSource) {
  SetBeatsPerMinute(beatsPerMinute);
  if (engine::AudioClipPtr clip = audioSource.Clip(); clip && clip->frequency > 0)
    _inverseFrequency = 1.0f / float(clip->frequency);
  else
    engine::Log::Warning("RhythmSong built on {0} without a clip", audioSource.gameObject().Name());
}

void RhythmSong::SetBeatsPerMinute(float beatsPerMinute) {
  _beatsPerMinute = beatsPerMinute;
  _beatsPerSecond = beatsPerMinute / 60.0f;
  _secondsPerBeat = 60.0f / beatsPerMinute;
}

float RhythmSong::CurrentTime() {
  if (engine::Time::RealTime() != _lastUpdateTime) UpdateClock();
  return _currentTime;
}

bool RhythmSong::Beat() {
  // Both times come from the same update, so each boundary is reported once.
  float now = CurrentTime();
  return std::floor(_previousTime * BeatsPerSecond()) != std::floor(now * BeatsPerSecond());
}

void RhythmSong::UpdateClock() {
  _lastUpdateTime = engine::Time::RealTime();
  engine::AudioVoice* voice = _audioSource.Get();
  if (!voice) return;
  if (_inverseFrequency == 0) {
    // A clip given after the clock was built.
    if (engine::AudioClipPtr clip = voice->Clip(); clip && clip->frequency > 0)
      _inverseFrequency = 1.0f / float(clip->frequency);
  }
  float audioTime = float(voice->PlayPosition()) * _inverseFrequency - _audioLatency;
  if (_debugMode) {
    _currentTime = _previousTime = audioTime;
    return;
  }
  if (!voice->IsPlaying()) {
    // No time passes while the voice is silent, so no beat either.
    _previousTime = _currentTime;
    return;
  }
  _previousTime = _currentTime;
  _currentTime += engine::Time::DeltaTime();
  if (std::fabs(_currentTime - audioTime) > kMaxDrift) _currentTime = audioTime;
}

void RhythmSong::Fade(float speed) {
  engine::AudioVoice* voice = _audioSource.Get();
  if (!voice || !voice->IsPlaying()) {
    engine::Log::Warning("Ignoring Fade with speed {0}: Song is not playing!", speed);
    return;
  }
  // The callback holds the voice, not this clock, which may be gone when the fade ends.
  engine::Ref<engine::AudioVoice> target = _audioSource;
  AudioSourceFader::Fade(voice, 0, speed, [target] {
    if (engine::AudioVoice* v = target.Get()) v->Stop();
  });
}

void RhythmSong::StopMusic() {
  if (engine::AudioVoice* voice = _audioSource.Get()) voice->Stop();
}

}  // namespace Vantrel
