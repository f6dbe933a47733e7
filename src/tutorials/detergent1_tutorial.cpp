/*
 * Takes a running cooldown on the first detergent as proof of the press, both before and during
 * the lesson.
 */
#include "tutorials/detergent1_tutorial.h"

#include "gameplay/game_controller.h"

namespace purrkin {

bool Detergent1Tutorial::ShouldActivate() {
  if (!InWave(2)) return false;
  GameController* gc = GameController::Instance.Get();
  // A cooldown already running makes the return below false in this same call.
  if (gc && gc->Detergent1CooldownTimer > 0) SetDone(true);
  return !Done() && PurrkinNeedsWashCount() > 0;
}

void Detergent1Tutorial::ActiveUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Detergent1CooldownTimer > 0) {
    Finish();
    SetDone(true);
  }
}

}  // namespace purrkin
