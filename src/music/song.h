#pragma once
// The play scene's music layers. Each music voice carries a Song saying which layer it is; each
// frame the Song moves its voice's volume towards the layer's target by at most 3 volume units a
// second of game time, so a layer swings fully in a third of a second and holds while paused.
// The director starts the voices together (they loop in step) and, for the final fade,
// disables every Song before it fades the voices.
//
// AddSong is the plain stirring layer: its voice's volume is the current's stirring level, at
// once.

#include <cstdint>

#include "engine/audio/audio_voice.h"
#include "engine/scene/component.h"

namespace Vantrel {

class Song : public engine::Component {
 public:
  enum class SongType : int32_t { Base = 0, Add = 1, FasterBase = 2, FasterAdd = 3 };

  // Volume units per second of game time.
  static constexpr float kVolumeSpeed = 3;

  // Scene data: which layer this voice is.
  SongType songType = SongType::Base;

  // The layer's volume for the state of play: Base and Add in normal play, FasterBase and
  // FasterAdd while the warning is on; the Add layers follow the current through StirringLevel.
  static float TargetVolume(SongType type, bool loseWarning, float current);
  // How loud the stirring layers play for a current (0..1): 1 - (1 - c)^5. Ordinary stirring,
  // 1.2 to 1.4 turns a second, makes a current of about 0.22 to 0.25 and plays the layer at
  // about 0.7 (3 dB down), clearly heard over the base; from about 0.5 on it is full.
  static float StirringLevel(float current);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::AudioVoice> _audioSource;
};

class AddSong : public engine::Component {
 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::AudioVoice> _audioSource;
};

}  // namespace Vantrel
