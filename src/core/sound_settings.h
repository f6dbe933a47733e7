#pragma once
// The player's sound and music switches, their volumes and the mix's levels. The switches and
// volumes are stored settings next to "unlocked_wave" ("sound", "music": 1 on, 0 off, on when
// absent; "music_volume", "effects_volume": 0 to 100 %, 100 when absent), so they reach the disk
// with the same atomic write; Apply turns them, the levels and the ducking of the music under
// the pause menu into the mixer's bus and master gains (a switch that is off mutes its bus
// whatever its volume). The frame loop applies them every frame, so a scenario's `setting
// sound 0` or a toggle takes effect on the next mixed block (the mixer moves every gain over a
// few milliseconds, so none of it clicks).
//
//   SoundSettings::SetMusicOn(false);  // stored at once, silent from the next frame

namespace Vantrel {

class SoundSettings {
 public:
  static constexpr const char* kSoundKey = "sound";
  static constexpr const char* kMusicKey = "music";
  static constexpr const char* kMusicVolumeKey = "music_volume";
  static constexpr const char* kEffectsVolumeKey = "effects_volume";
  // Levels that make ordinary play read about -16 LUFS (the ordinary_play_loudness scenario)
  // and still leave headroom: music, the swirl and a burst of meows together stay under -1 dBFS
  // before the limiter (the audio_headroom scenario). The music carries the loudness; the
  // effects, whose bursts make the peaks, sit 9 dB under it.
  static constexpr float kEffectsLevel = 0.175f;
  static constexpr float kMusicLevel = 0.5f;
  static constexpr float kMasterLevel = 1.6f;
  // The music under the pause menu: 10 dB down.
  static constexpr float kDuckedMusic = 0.316f;

  static bool SoundOn();
  static bool MusicOn();
  static void SetSoundOn(bool on);
  static void SetMusicOn(bool on);
  // Volumes from 0 to 1, kept in whole percent (a stored value outside 0..100 is clamped).
  static float MusicVolume();
  static float EffectsVolume();
  static void SetMusicVolume(float volume);
  static void SetEffectsVolume(float volume);
  // Whether the music is ducked; the frame loop sets it from the play scene's pause.
  static void SetMusicDucked(bool ducked);
  static bool MusicDucked();
  // Sets the mixer's bus and master gains from the switches, the levels and the ducking.
  static void Apply();
};

}  // namespace Vantrel
