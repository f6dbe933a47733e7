/*
 * Learned when no landed purrkin is dirty, but only after it has shown, since an empty washer also
 * counts zero.
 */
#include "tutorials/wash_tutorial.h"

namespace purrkin {

bool WashTutorial::ShouldActivate() {
  if (!InWave(0)) return false;
  if (!Done() && _hasStarted && PurrkinNeedsWashCount() <= 0) SetDone(true);
  return !Done() && PurrkinNeedsWashCount() > 0;
}

void WashTutorial::ActiveUpdate() {
  _hasStarted = true;
  if (PurrkinNeedsWashCount() <= 0) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
