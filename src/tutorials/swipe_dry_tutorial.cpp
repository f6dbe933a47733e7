/*
 * Opens on the first dry purrkin after SpaceTutorial; once none is dry, it sets the flag that
 * TapDryTutorial2 waits for.
 */
#include "tutorials/swipe_dry_tutorial.h"

#include "tutorials/space_tutorial.h"

namespace purrkin {

bool SwipeDryTutorial::ShouldActivate() {
  if (!InWave(0)) return false;
  return !Done() && SpaceTutorial::Done() && PurrkinNeedsSwipeCount() > 0;
}

void SwipeDryTutorial::ActiveUpdate() {
  if (PurrkinNeedsSwipeCount() <= 0) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
