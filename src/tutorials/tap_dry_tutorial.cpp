/*
 * Shows while washed purrkins wait in the washer, and ends when the line has no free slot.
 */
#include "tutorials/tap_dry_tutorial.h"

#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "tutorials/wash_tutorial.h"

namespace purrkin {

void TapDryTutorial::OnStart() {
  Lesson::OnStart();
  // Started once: the routine loops for good and skips the turns in which this lesson is not the
  // showing one.
  StartRoutine(MarkCleanPurrkins(Particles));
}

void TapDryTutorial::OnLateUpdate() {
  FollowMarkedPurrkins(Particles);
}

bool TapDryTutorial::ShouldActivate() {
  if (!InWave(0)) return false;
  return WashTutorial::Done() && !Done() && PurrkinNeedsTapCount() > 0;
}

void TapDryTutorial::ActiveUpdate() {
  // Asked without taking the slot: is the line full?
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Hanger && gc->Hanger->GetAvailableIndex(false) == -1) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
