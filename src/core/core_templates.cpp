/*
 * Builds the four core service objects in code and registers each builder under its service's
 * template path. Registration passes only the functions; an object comes into being when its
 * builder runs. The builders also wire the references that the components read later, such as the
 * music voice and the cover images.
 */
#include "core/core_templates.h"

#include <memory>

#include "core/audio_manager.h"
#include "core/scene_transitioner.h"
#include "core/screen_fader.h"
#include "core/screen_flash.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/screen_cover.h"

namespace Vantrel {
namespace {

// A tenth of a second of silence: playing it once at start-up wakes the audio output.
engine::AudioClipPtr MakeSilenceClip() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "silence";
  clip->channels = 1;
  clip->frequency = 44100;
  // With one channel, 4410 samples at 44100 a second last 0.1 seconds; changing the rate or the
  // channel count alone changes that length.
  clip->samples.assign(4410, 0.0f);
  return clip;
}

engine::GameObject* BuildAudioManager() {
  engine::GameObject* object = engine::GameObject::Create("AudioManager");
  auto* music = object->AddComponent<engine::AudioVoice>();
  music->SetLoop(true);
  music->SetBus(engine::Bus::Music);
  auto* manager = object->AddComponent<AudioManager>();
  manager->_musicSource = music;
  // Made on the first build and shared by every later one, so a rebuilt manager allocates no new
  // samples.
  static const engine::AudioClipPtr silence = MakeSilenceClip();
  manager->_silenceClip = silence;
  return object;
}

engine::GameObject* BuildSceneTransitioner() {
  engine::GameObject* object = engine::GameObject::Create("SceneTransitioner");
  object->AddComponent<SceneTransitioner>();
  return object;
}

// The cover starts transparent with the fader not showing, so unless a FadeOut comes first, the
// fader's first update puts the object to sleep.
engine::GameObject* BuildScreenFader() {
  // The fader itself decides when its cover takes presses (see ScreenFader::BlockPresses).
  engine::ScreenCover cover =
      engine::ScreenCover::Create("ScreenFader", ScreenFader::kDefaultColor.WithAlpha(0));
  cover.root->AddComponent<ScreenFader>()->_image = cover.image;
  return cover.root;
}

engine::GameObject* BuildScreenFlash() {
  // Just under the fader's canvas, above every other.
  engine::ScreenCover cover =
      engine::ScreenCover::Create("ScreenFlash", ScreenFlash::kDefaultColor.WithAlpha(0), nullptr,
                                  engine::ScreenCover::kSortingOrder - 1);
  cover.root->AddComponent<ScreenFlash>()->_image = cover.image;
  return cover.root;
}

}  // namespace

void RegisterCoreTemplates() {
  engine::Resources::RegisterTemplate(AudioManager::kTemplatePath, BuildAudioManager);
  engine::Resources::RegisterTemplate(SceneTransitioner::kTemplatePath, BuildSceneTransitioner);
  engine::Resources::RegisterTemplate(ScreenFader::kTemplatePath, BuildScreenFader);
  engine::Resources::RegisterTemplate(ScreenFlash::kTemplatePath, BuildScreenFlash);
}

}  // namespace Vantrel
