#pragma once
// The player's sound and music switches, their volumes and the mix's bus levels. The switches
// and volumes are stored settings next to "unlocked_wave" ("sound", "music": 1 on, 0 off, on when
// absent; "music_volume", "effects_volume": 0 to 100 %, 100 when absent), so they reach the disk
// with the same atomic write; Apply turns them and the levels into the mixer's bus gains (a
// switch that is off mutes its bus whatever its volume). The frame loop applies them every frame,
// so a scenario's `setting sound 0` or a toggle takes effect on the next mixed block.
//
//   SoundSettings::SetMusicOn(false);  // stored at once, silent from the next frame

namespace Vantrel {

class SoundSettings {
 public:
  static constexpr const char* kSoundKey = "sound";
  static constexpr const char* kMusicKey = "music";
  static constexpr const char* kMusicVolumeKey = "music_volume";
  static constexpr const char* kEffectsVolumeKey = "effects_volume";
  // Bus levels that leave headroom: music, the swirl and a burst of meows together stay under
  // -1 dBFS before the limiter (each effect is synthesised to peak near 0.8 and seven meows a
  // frame apart sum to about 2.2; the music layers peak near 0.7). Measured by the
  // audio_headroom scenario.
  static constexpr float kEffectsLevel = 0.25f;
  static constexpr float kMusicLevel = 0.5f;

  static bool SoundOn();
  static bool MusicOn();
  static void SetSoundOn(bool on);
  static void SetMusicOn(bool on);
  // Volumes from 0 to 1, kept in whole percent (a stored value outside 0..100 is clamped).
  static float MusicVolume();
  static float EffectsVolume();
  static void SetMusicVolume(float volume);
  static void SetEffectsVolume(float volume);
  // Sets the mixer's bus gains from the switches and the levels.
  static void Apply();
};

}  // namespace Vantrel
