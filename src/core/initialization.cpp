/*
 * Makes the core services on start, then checks every update for the end of the splash before
 * covering the screen and loading the first scene.
 */
#include "core/initialization.h"

#include "core/audio_manager.h"
#include "core/scene_transitioner.h"
#include "core/screen_fader.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_manager.h"

namespace Vantrel {

void Initialization::Init() {
  AudioManager::Init();
  SceneTransitioner::Init();
}

void StartController::OnStart() {
  Initialization::Init();
}

void StartController::OnUpdate() {
  if (!engine::Application::IsSplashFinished()) return;
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  // Opaque at once: the intro uncovers it.
  ScreenFader::FadeOut(0);
  engine::SceneManager::LoadScene(kFirstSceneName);
  // Keeps a further update from asking for the load again.
  SetEnabled(false);
}

}  // namespace Vantrel
