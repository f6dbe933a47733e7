#pragma once
// Fades one audio voice to a target volume at a steady speed on real time (so fades go on while
// the game is paused), then calls back. A fade adds the fader to the voice's object; it removes
// itself when done. Anyone else touching the volume meanwhile wins: the fader notices the
// change on its next frame and gives up without calling back.

#include <functional>

#include "engine/audio/audio_voice.h"
#include "engine/scene/component.h"

namespace Vantrel {

class AudioSourceFader : public engine::Component {
 public:
  static constexpr float kDefaultSpeed = 1.0f;  // volume units a second

  // A speed of 0 or less sets the volume at once, with no fader and no callback.
  static void Fade(engine::AudioVoice* audioSource, float targetVolume, float speed = kDefaultSpeed,
                   std::function<void()> callback = nullptr);

 protected:
  void ConstructAudioSourceFader(engine::AudioVoice* audioSource, float targetVolume, float speed,
                                 std::function<void()> callback);
  void OnUpdate() override;

 private:
  float _previousFrameVolume = 0;
  float _startVolume = 0;
  float _endVolume = 0;
  double _startTime = 0;
  float _duration = 0;
  engine::Ref<engine::AudioVoice> _audioSource;
  std::function<void()> _callback;
  bool _finished = false;
};

}  // namespace Vantrel
