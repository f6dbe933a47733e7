#include "core/scene_transitioner.h"

#include "core/audio_manager.h"
#include "core/screen_fader.h"
#include "core/singleton_behavior.h"
#include "engine/base/log.h"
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
  // The first choice wins: a player who quits while a lost game waits to show the game-over
  // screen goes to the menu, not to the screen the later call asks for.
  if (self->_underWay) {
    engine::Log::Info("Transition to {0} ignored: another one is under way", sceneName);
    return;
  }
  self->StartRoutine(self->DoTransition(sceneName, color, duration, fadeMusic));
}

bool SceneTransitioner::UnderWay() {
  return SingletonBehavior<SceneTransitioner>::Exists() && _instance()->_underWay;
}

engine::Routine SceneTransitioner::DoTransition(std::string sceneName, engine::Color color,
                                                float duration, bool fadeMusic) {
  // Cleared however the routine ends, so a stopped one never shuts out every later transition.
  struct UnderWayFlag {
    engine::Ref<SceneTransitioner> owner;
    ~UnderWayFlag() {
      if (owner) owner->_underWay = false;
    }
  } flag{engine::Ref<SceneTransitioner>(this)};
  _underWay = true;
  ScreenFader::FadeOut(color, duration);
  // Asking first keeps the sound manager from warning when no music plays. The duration is
  // the fade's speed: a 1-second transition fades full-volume music in 1 second.
  if (fadeMusic && AudioManager::IsMusicPlaying()) AudioManager::FadeMusic(duration);
  co_await engine::WaitRealSeconds(duration);
  // The fade has summed frame times to about 1 by now; make it exactly 1, so the new scene is
  // never seen, nor pressed, before the uncover.
  ScreenFader::FadeOut(color, 0);
  engine::SceneManager::LoadScene(sceneName);
  // The new scene's objects get a few frames to settle before they are shown.
  for (int i = 0; i < 3; ++i) co_await engine::WaitEndOfFrame{};
  ScreenFader::FadeIn(duration);
}

}  // namespace Vantrel
