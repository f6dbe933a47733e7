/*
 * Starts a routine that waits a frame, fades in, holds and then moves to the menu scene.
 */
#include "menus/intro_controller.h"

#include "core/scene_transitioner.h"
#include "core/screen_fader.h"

namespace purrkin {

void IntroController::OnStart() {
  StartRoutine(DoIntro());
}

engine::Routine IntroController::DoIntro() {
  co_await engine::NextFrame{};
  Vantrel::ScreenFader::FadeIn(1);
  co_await engine::WaitSeconds(1);
  // With the wait above, 2.333 seconds pass between the fade's start and the transition.
  co_await engine::WaitSeconds(1.333f);
  Vantrel::SceneTransitioner::Transition("MenuScene", engine::Color::Black(), 1, true);
}

}  // namespace purrkin
