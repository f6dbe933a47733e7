/*
 * Each frame, both components ask the installed provider for the state of play and turn it into a
 * volume for their own voice. Song eases towards its layer's target, while AddSong sets the
 * stirring level directly. With no context, volumes stay as they were.
 */
#include "music/song.h"

#include "core/get_required_component.h"
#include "engine/base/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "music/music_context.h"

namespace Vantrel {

namespace {
MusicContext::Provider& Provider() {
  static MusicContext::Provider provider;
  return provider;
}
}  // namespace

void MusicContext::SetProvider(Provider provider) {
  // Qualified because plain Provider means the alias type inside this class.
  Vantrel::Provider() = std::move(provider);
}

MusicContext* MusicContext::Current() {
  const Provider& provider = Vantrel::Provider();
  return provider ? provider() : nullptr;
}

float Song::StirringLevel(float current) {
  // Clamping keeps the level within 0..1; a current of 0.1 gives 1 - 0.9^5, about 0.41.
  const float still = 1.0f - engine::Mathf::Clamp01(current);
  return 1.0f - still * still * still * still * still;
}

float Song::TargetVolume(SongType type, bool loseWarning, float current) {
  switch (type) {
    case SongType::Base:
      return loseWarning ? 0 : 1;
    case SongType::Add:
      return loseWarning ? 0 : StirringLevel(current);
    case SongType::FasterBase:
      return loseWarning ? 1 : 0;
    case SongType::FasterAdd:
      return loseWarning ? StirringLevel(current) : 0;
  }
  // Reached only by a songType outside the enum, which plays silent.
  return 0;
}

void Song::OnCreate() {
  _audioSource = GetRequiredComponent<engine::AudioVoice>(gameObject());
}

void Song::OnUpdate() {
  MusicContext* context = MusicContext::Current();
  if (!context || !_audioSource) return;
  float target = TargetVolume(songType, context->LoseWarning(), context->EffectiveCurrent());
  float volume = _audioSource->Volume();
  // A 1/60 s frame moves the volume by at most 0.05.
  _audioSource->SetVolume(
      engine::Mathf::MoveTowards(volume, target, kVolumeSpeed * engine::Time::DeltaTime()));
}

void AddSong::OnCreate() {
  _audioSource = GetRequiredComponent<engine::AudioVoice>(gameObject());
}

void AddSong::OnUpdate() {
  MusicContext* context = MusicContext::Current();
  if (context && _audioSource)
    _audioSource->SetVolume(Song::StirringLevel(context->EffectiveCurrent()));
}

}  // namespace Vantrel
