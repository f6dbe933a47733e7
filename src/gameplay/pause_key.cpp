#include "gameplay/pause_key.h"

#include "engine/scene/input.h"
#include "gameplay/game_controller.h"
#include "gameplay/leave_confirm.h"

namespace purrkin {

void PauseKey::OnUpdate() {
  const bool escape = engine::Input::GetKeyDown(engine::Key::Escape);
  const bool p = engine::Input::GetKeyDown(engine::Key::P);
  if (!escape && !p) return;
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  // Over the question, Esc backs out of it (the answer is no) and P waits for an answer.
  if (LeaveConfirm* confirm = gc->GetLeaveConfirm(); confirm && confirm->Showing()) {
    if (escape) confirm->No();
    return;
  }
  if (gc->Paused)
    gc->Resume();
  else
    gc->Pause();
}

}  // namespace purrkin
