#include "core/audio_manager.h"

#include <algorithm>

#include "core/audio_source_fader.h"
#include "core/singleton_behavior.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"

namespace Vantrel {

AudioManager* AudioManager::_instance() {
  // Made once: every cue asks for the instance, and the path is too long to be kept in place.
  static const std::string path = kTemplatePath;
  return SingletonBehavior<AudioManager>::Get(path);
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
  _played.reserve(32);
  _voices.reserve(32);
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
  if (std::find(_played.begin(), _played.end(), clip.get()) != _played.end()) return nullptr;
  _played.push_back(clip.get());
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
  // A one-shot that has finished (or was left paused) plays the next cue, so the manager holds
  // as many voices as ever sounded at once and a cue allocates nothing.
  engine::AudioVoice* music = _musicSource.Get();
  std::erase_if(_voices, [](const engine::Ref<engine::AudioVoice>& v) { return !v; });
  for (const engine::Ref<engine::AudioVoice>& ref : _voices) {
    engine::AudioVoice* voice = ref.Get();
    if (voice == music || voice->IsPlaying()) continue;
    voice->Stop();
    voice->SetLoop(false);
    voice->SetBus(engine::Bus::Effects);
    return voice;
  }
  engine::AudioVoice* voice = gameObject().AddComponent<engine::AudioVoice>();
  _voices.emplace_back(voice);
  return voice;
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
