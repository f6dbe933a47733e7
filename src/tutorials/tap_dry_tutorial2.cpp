/*
 * Second round of tapping, opened by SwipeDryTutorial; unlike TapDryTutorial it ends when no clean
 * purrkin waits, so a full line alone does not end it.
 */
#include "tutorials/tap_dry_tutorial2.h"

#include "tutorials/swipe_dry_tutorial.h"

namespace purrkin {

void TapDryTutorial2::OnStart() {
  Lesson::OnStart();
  StartRoutine(MarkCleanPurrkins(Particles));
}

void TapDryTutorial2::OnLateUpdate() {
  FollowMarkedPurrkins(Particles);
}

bool TapDryTutorial2::ShouldActivate() {
  if (!InWave(0)) return false;
  return SwipeDryTutorial::Done() && !Done() && PurrkinNeedsTapCount() > 0;
}

void TapDryTutorial2::ActiveUpdate() {
  if (PurrkinNeedsTapCount() <= 0) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
