#pragma once
// The engine fixture with the core templates registered and a few test clips under "Sfx" and
// outside it. Frames are 1/60 s of real time; tests that pause set the time scale themselves.

#include <memory>
#include <string>

#include "core/core_templates.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "support/engine_fixture.h"

namespace coretest {

// A clip of `seconds` of a quiet constant tone, registered at `path`.
inline engine::AudioClipPtr AddClip(const std::string& path, const std::string& name,
                                    float seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->frequency = 48000;
  clip->samples.assign(static_cast<size_t>(seconds * 48000), 0.1f);
  engine::Resources::Add<engine::AudioClip>(path, clip);
  return clip;
}

class CoreTest : public EngineTest {
 protected:
  void SetUp() override {
    Vantrel::RegisterCoreTemplates();
    knock = AddClip("Sfx/coretest_knock", "coretest_knock", 0.05f);
    meow = AddClip("Sfx/coretest_meow", "coretest_meow", 0.05f);
    tune = AddClip("Music/coretest_tune", "coretest_tune", 4.0f);
    song = AddClip("Music/coretest_song", "coretest_song", 4.0f);
    for (const char* name : {"CoreTestStart", "CoreTestA", "CoreTestB"})
      engine::SceneManager::Register(
          name, [name] { engine::GameObject::Create(std::string(name) + "Marker"); });
    app.LoadScene("CoreTestStart");
    engine::Time::SetTimeScale(1);
  }

  // Frames that also advance the audio clock, as the app's loop does, so one-shots finish.
  void AudioFrames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::AudioSystem::Advance(kFrame);
      Frames(1);
    }
  }

  engine::World& world() { return app.world(); }

  engine::AudioClipPtr knock, meow, tune, song;
};

}  // namespace coretest
