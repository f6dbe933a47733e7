/*
 * Starts and ends the lesson on opposite sides of one threshold, the controller's MinPurrkins.
 */
#include "tutorials/explode_tutorial.h"

#include "gameplay/game_controller.h"

namespace purrkin {

bool ExplodeTutorial::ShouldActivate() {
  if (!InWave(4)) return false;
  GameController* gc = GameController::Instance.Get();
  // With MinPurrkins at 10, a count of 10 lets it show and 9 ends it; without a controller it does
  // not start.
  return !Done() && gc && gc->ActivePurrkinCount() >= gc->MinPurrkins;
}

void ExplodeTutorial::ActiveUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->ActivePurrkinCount() < gc->MinPurrkins) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
