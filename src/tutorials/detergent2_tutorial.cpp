/*
 * Follows the stinky lesson and reads the second detergent's cooldown as the sign that its button
 * was used.
 */
#include "tutorials/detergent2_tutorial.h"

#include "gameplay/game_controller.h"
#include "tutorials/stinky_tutorial.h"

namespace purrkin {

bool Detergent2Tutorial::ShouldActivate() {
  if (!InWave(6)) return false;
  GameController* gc = GameController::Instance.Get();
  // Checked before StinkyTutorial, so a running cooldown marks this lesson done even if that one
  // is not.
  if (gc && gc->Detergent2CooldownTimer > 0) SetDone(true);
  return !Done() && StinkyTutorial::Done();
}

void Detergent2Tutorial::ActiveUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Detergent2CooldownTimer > 0) {
    Finish();
    SetDone(true);
  }
}

}  // namespace purrkin
