/*
 * Fills the time between SpaceTutorial and the first dry purrkin, whose appearance marks it done
 * and fades it.
 */
#include "tutorials/wait_tutorial.h"

#include "tutorials/space_tutorial.h"

namespace purrkin {

bool WaitTutorial::ShouldActivate() {
  if (!InWave(0)) return false;
  return !Done() && SpaceTutorial::Done();
}

void WaitTutorial::ActiveUpdate() {
  if (PurrkinNeedsSwipeCount() > 0) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
