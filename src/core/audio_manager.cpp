#include "core/audio_manager.h"

#include "core/audio_source_fader.h"
#include "core/singleton_behavior.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"

namespace Vantrel {

AudioManager* AudioManager::_instance() {
  return SingletonBehavior<AudioManager>::Get(kTemplatePath);
}

void AudioManager::Init() {
  _instance();
}

engine::AudioVoice* AudioManager::MusicSource() {
  return _instance()->_musicSource.Get();
}

void AudioManager::OnCreate() {
  // Every effect is loaded once here, so playing a cue never touches storage.
  auto clips = engine::Resources::LoadAll<engine::AudioClip>("Sfx");
  _cachedClips.reserve(clips.size());
  for (const auto& clip : clips)
    if (clip) _cachedClips["Sfx/" + clip->name] = clip;
  // A manager made without its template still needs somewhere to play music.
  if (!_musicSource) _musicSource = gameObject().AddComponent<engine::AudioVoice>();
}

void AudioManager::OnStart() {
  Play(_silenceClip, 0);
}

void AudioManager::OnUpdate() {
  _played.clear();
}

engine::AudioVoice* AudioManager::PlaySound(const std::string& clipPath, float volume) {
  AudioManager* self = _instance();
  auto it = self->_cachedClips.find(clipPath);
  if (it != self->_cachedClips.end()) return self->Play(it->second, volume);
  engine::Log::Info("Loading non-cached audioclip {0} by name", clipPath);
  return self->Play(engine::Resources::Load<engine::AudioClip>(clipPath), volume);
}

engine::AudioVoice* AudioManager::PlaySound(const engine::AudioClipPtr& clip, float volume) {
  return _instance()->Play(clip, volume);
}

engine::AudioVoice* AudioManager::Play(const engine::AudioClipPtr& clip, float volume) {
  if (!clip) return nullptr;
  // Many purrkins asking for the same meow in one frame make one meow, not a loud stack.
  if (!_played.insert(clip.get()).second) return nullptr;
  engine::AudioVoice* voice = NewVoice();
  voice->SetVolume(volume);
  voice->SetClip(clip);
  voice->PlayOnce();
  return voice;
}

engine::AudioVoice* AudioManager::PlayScheduled(const engine::AudioClipPtr& clip, double startTime,
                                                float volume) {
  AudioManager* self = _instance();
  engine::AudioVoice* voice = self->NewVoice();
  voice->SetClip(clip);
  voice->SetVolume(volume);
  voice->PlayScheduled(startTime);
  return voice;
}

engine::AudioVoice* AudioManager::NewVoice() {
  // Finished one-shots are removed lazily, before each new one, not every frame.
  PurgeSources();
  return gameObject().AddComponent<engine::AudioVoice>();
}

void AudioManager::PurgeSources() {
  engine::AudioVoice* music = _musicSource.Get();
  for (engine::AudioVoice* voice : gameObject().GetAll<engine::AudioVoice>())
    if (voice != music && !voice->IsPlaying()) engine::GameObject::Destroy(voice);
}

void AudioManager::PlayMusic(const std::string& clipPath, bool loop) {
  PlayMusic(engine::Resources::Load<engine::AudioClip>(clipPath), loop);
}

void AudioManager::PlayMusic(const engine::AudioClipPtr& clip, bool loop) {
  engine::AudioVoice* music = MusicSource();
  if (!music) return;
  if (music->Clip() == clip && music->IsPlaying()) return;
  music->SetClip(clip);
  music->Play();
  music->SetVolume(1);
  music->SetLoop(loop);
}

void AudioManager::PauseMusic() {
  if (!IsMusicPlaying()) {
    engine::Log::Warning("Ignoring PauseMusic: Music is not playing!");
    return;
  }
  MusicSource()->Pause();
}

void AudioManager::UnpauseMusic() {
  if (engine::AudioVoice* music = MusicSource()) music->Resume();
}

bool AudioManager::IsMusicPlaying() {
  engine::AudioVoice* music = MusicSource();
  return music && music->IsPlaying();
}

void AudioManager::FadeMusic(float speed) {
  if (!IsMusicPlaying()) {
    engine::Log::Warning("Ignoring FadeMusic with speed {0}: Music is not playing!", speed);
    return;
  }
  AudioSourceFader::Fade(MusicSource(), 0, speed, [] { StopMusic(); });
}

void AudioManager::StopMusic() {
  engine::AudioVoice* music = MusicSource();
  if (!music) return;
  music->Stop();
  music->SetClip(nullptr);
}

}  // namespace Vantrel
