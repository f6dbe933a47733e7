#pragma once
// The sound manager: one-shot sound effects from a cache of every clip under "Sfx", each clip
// started at most once between two of the manager's frames, and one music voice. Reached only
// through the static operations; the first use makes the singleton from "Vantrel/AudioManager".
//
//   AudioManager::PlaySound("Sfx/wood3");          // a cue by path, volume 1
//   AudioManager::PlayMusic(clip);                 // loops by default
//   AudioManager::FadeMusic(1);                    // to silence in a second, then stops

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/scene/component.h"

namespace Vantrel {

class AudioManager : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Vantrel/AudioManager";

  static void Init();
  static engine::AudioVoice* MusicSource();

  // A cue by resource path: served from the cache, else loaded anew (with an info line).
  static engine::AudioVoice* PlaySound(const std::string& clipPath, float volume = 1.0f);
  // Plays the clip once on a new voice; nullptr for no clip or when the clip already started
  // since the manager's last frame.
  static engine::AudioVoice* PlaySound(const engine::AudioClipPtr& clip, float volume = 1.0f);
  // Starts the clip at startTime on the mixer's clock (AudioVoice::DspTime); no once-per-frame
  // rule, so the beat clock can queue clips ahead.
  static engine::AudioVoice* PlayScheduled(const engine::AudioClipPtr& clip, double startTime,
                                           float volume = 1.0f);

  static void PlayMusic(const std::string& clipPath, bool loop = true);
  // Starts the clip from the beginning at volume 1, unless it is the one already playing.
  static void PlayMusic(const engine::AudioClipPtr& clip, bool loop = true);
  static void PauseMusic();
  static void UnpauseMusic();
  static bool IsMusicPlaying();
  // Fades the music to 0 at `speed` volume units a second of real time, then stops it.
  static void FadeMusic(float speed = 1.0f);
  static void StopMusic();

  // Scene data, set by the template.
  engine::Ref<engine::AudioVoice> _musicSource;
  engine::AudioClipPtr _silenceClip;

  // For tests and tools: how many clips the cache holds.
  size_t CachedClipCount() const { return _cachedClips.size(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static AudioManager* _instance();
  engine::AudioVoice* Play(const engine::AudioClipPtr& clip, float volume);
  engine::AudioVoice* NewVoice();

  // Clips started since the last frame, by identity (the clip object's address): a handful, in
  // storage kept from frame to frame.
  std::vector<const engine::AudioClip*> _played;
  // The one-shot voices made so far; a finished one plays the next cue.
  std::vector<engine::Ref<engine::AudioVoice>> _voices;
  std::unordered_map<std::string, engine::AudioClipPtr> _cachedClips;
};

}  // namespace Vantrel
