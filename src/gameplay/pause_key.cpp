/*
 * Toggles the pause on the frame Escape goes down, choosing Resume or Pause from the controller's
 * Paused flag.
 */
#include "gameplay/pause_key.h"

#include "engine/scene/input.h"
#include "gameplay/game_controller.h"

namespace purrkin {

void PauseKey::OnUpdate() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  if (gc->Paused)
    gc->Resume();
  else
    gc->Pause();
}

}  // namespace purrkin
