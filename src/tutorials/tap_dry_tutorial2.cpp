#include "tutorials/tap_dry_tutorial2.h"

#include "tutorials/swipe_dry_tutorial.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void TapDryTutorial2::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void TapDryTutorial2::OnStart() {
  Tutorial::OnStart();
  Done = false;
  StartRoutine(MarkCleanPurrkins(Particles));
}

void TapDryTutorial2::OnDestroy() {
  Done = true;
}

bool TapDryTutorial2::ShouldActivate() {
  if (!InWave(0)) return false;
  return SwipeDryTutorial::Done && !Done && PurrkinNeedsTapCount() > 0;
}

void TapDryTutorial2::ActiveUpdate() {
  if (PurrkinNeedsTapCount() <= 0) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
