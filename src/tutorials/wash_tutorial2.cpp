/*
 * Repeats the washing lesson in wave 1, with a hanging purrkin as a second way to end.
 */
#include "tutorials/wash_tutorial2.h"

#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"

namespace purrkin {

bool WashTutorial2::ShouldActivate() {
  if (!InWave(1)) return false;
  // Needs _hasStarted: a count of zero also comes from a washer where nothing has landed yet.
  if (!Done() && _hasStarted && PurrkinNeedsWashCount() <= 0) SetDone(true);
  return !Done() && PurrkinNeedsWashCount() > 0;
}

void WashTutorial2::ActiveUpdate() {
  _hasStarted = true;
  GameController* gc = GameController::Instance.Get();
  bool hung = gc && gc->Hanger && !gc->Hanger->Purrkins.empty();
  if (PurrkinNeedsWashCount() <= 0 || hung) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
