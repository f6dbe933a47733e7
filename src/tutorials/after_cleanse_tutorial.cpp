/*
 * Follows the swirl lesson in wave 6, and can mark itself learned while being asked whether to
 * show.
 */
#include "tutorials/after_cleanse_tutorial.h"

#include "tutorials/detergent2_swirl_tutorial.h"

namespace purrkin {

bool AfterCleanseTutorial::ShouldActivate() {
  if (!InWave(6)) return false;
  // Set before the return reads Done(), so with nothing dirty this same call answers false.
  if (!Done() && Detergent2SwirlTutorial::Done() && PurrkinNeedsWashCount() <= 0) SetDone(true);
  return !Done() && Detergent2SwirlTutorial::Done();
}

void AfterCleanseTutorial::ActiveUpdate() {
  if (PurrkinNeedsTapCount() > 0 || PurrkinNeedsWashCount() <= 0) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
