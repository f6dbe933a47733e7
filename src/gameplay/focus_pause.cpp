/*
 * Compares the application's interruption count with the last one seen, and pauses an unpaused
 * game when the two differ.
 */
#include "gameplay/focus_pause.h"

#include "engine/scene/application.h"
#include "gameplay/game_controller.h"

namespace purrkin {

void FocusPause::OnStart() {
  _seen = engine::Application::Interruptions();
}

void FocusPause::OnUpdate() {
  int now = engine::Application::Interruptions();
  if (now == _seen) return;
  _seen = now;
  GameController* gc = GameController::Instance.Get();
  if (gc && !gc->Paused) gc->Pause();
}

}  // namespace purrkin
