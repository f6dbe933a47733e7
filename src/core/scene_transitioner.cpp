#include "core/scene_transitioner.h"

#include "core/audio_manager.h"
#include "core/screen_fader.h"
#include "core/singleton_behavior.h"
#include "engine/scene/scene_manager.h"

namespace Vantrel {

SceneTransitioner* SceneTransitioner::_instance() {
  return SingletonBehavior<SceneTransitioner>::Get(kTemplatePath);
}

void SceneTransitioner::Init() {
  _instance();
}

void SceneTransitioner::Transition(const std::string& sceneName, float duration, bool fadeMusic) {
  Transition(sceneName, kDefaultColor, duration, fadeMusic);
}

void SceneTransitioner::Transition(const std::string& sceneName, engine::Color color,
                                   float duration, bool fadeMusic) {
  SceneTransitioner* self = _instance();
  // Only transitions run here, so this abandons one under way, scene load included.
  self->StopAllRoutines();
  self->StartRoutine(self->DoTransition(sceneName, color, duration, fadeMusic));
}

engine::Routine SceneTransitioner::DoTransition(std::string sceneName, engine::Color color,
                                                float duration, bool fadeMusic) {
  ScreenFader::FadeOut(color, duration);
  // Asking first keeps the sound manager from warning when no music plays. The duration is
  // the fade's speed: a 1-second transition fades full-volume music in 1 second.
  if (fadeMusic && AudioManager::IsMusicPlaying()) AudioManager::FadeMusic(duration);
  co_await engine::WaitRealSeconds(duration);
  engine::SceneManager::LoadScene(sceneName);
  // The new scene's objects get a few frames to settle before they are shown.
  for (int i = 0; i < 3; ++i) co_await engine::WaitEndOfFrame{};
  ScreenFader::FadeIn(duration);
}

}  // namespace Vantrel
