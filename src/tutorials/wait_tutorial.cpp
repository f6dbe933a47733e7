#include "tutorials/wait_tutorial.h"

#include "tutorials/space_tutorial.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void WaitTutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void WaitTutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
}

void WaitTutorial::OnDestroy() {
  Done = true;
}

bool WaitTutorial::ShouldActivate() {
  if (!InWave(0)) return false;
  return !Done && SpaceTutorial::Done;
}

void WaitTutorial::ActiveUpdate() {
  if (PurrkinNeedsSwipeCount() > 0) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
