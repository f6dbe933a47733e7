/*
 * Runs each volume fade as a component on the voice's own object. Fade marks any earlier fader of
 * that voice, adds a new one and fills in its start state; OnUpdate then works out the volume
 * afresh from the real time elapsed. Between updates the volume must stay as the fader left it, or
 * the fade aborts.
 */
#include "core/audio_source_fader.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Vantrel {

void AudioSourceFader::Fade(engine::AudioVoice* audioSource, float targetVolume, float speed,
                            std::function<void()> callback) {
  if (!audioSource) return;
  if (speed <= 0) {
    audioSource->SetVolume(targetVolume);
    return;
  }
  // Without the mark an older fader could move the volume first, and the new one would take that
  // for outside interference and abort.
  for (AudioSourceFader* older : audioSource->gameObject().GetAll<AudioSourceFader>())
    if (older->_audioSource == audioSource) older->_superseded = true;
  auto* fader = audioSource->gameObject().AddComponent<AudioSourceFader>();
  fader->ConstructAudioSourceFader(audioSource, targetVolume, speed, std::move(callback));
}

void AudioSourceFader::ConstructAudioSourceFader(engine::AudioVoice* audioSource,
                                                 float targetVolume, float speed,
                                                 std::function<void()> callback) {
  _audioSource = audioSource;
  _startVolume = audioSource->Volume();
  _endVolume = targetVolume;
  _startTime = engine::Time::RealTimeDouble();
  // Distance over speed: from 1 to 0.25 at speed 0.5 takes 1.5 seconds.
  _duration = std::fabs(targetVolume - _startVolume) / speed;
  _callback = std::move(callback);
  _previousFrameVolume = _startVolume;
}

void AudioSourceFader::OnUpdate() {
  if (_finished) return;
  engine::AudioVoice* voice = _audioSource.Get();
  if (!voice) {
    _finished = true;
    engine::GameObject::Destroy(this);
    return;
  }
  if (_superseded || voice->Volume() != _previousFrameVolume) {
    engine::Log::Error("Aborting fade on {0} - unexpected volume change",
                       voice->gameObject().Name());
    _finished = true;
    engine::GameObject::Destroy(this);
    return;
  }
  // A fade to the volume the voice already has lasts no time and ends on its first frame.
  float t = _duration > 0
                ? static_cast<float>((engine::Time::RealTimeDouble() - _startTime) / _duration)
                : 1.0f;
  voice->SetVolume(engine::Mathf::Lerp(_startVolume, _endVolume, t));
  // Marked finished before the callback runs, so a callback may start another fade on this voice
  // while this one stays inert.
  if (t >= 1) {
    _finished = true;
    engine::GameObject::Destroy(this);
    if (_callback) _callback();
    return;
  }
  // Read back from the voice, so the exact comparison on the next update is against the value it
  // really holds.
  _previousFrameVolume = voice->Volume();
}

}  // namespace Vantrel
