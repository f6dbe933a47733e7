#include "tutorials/wash_tutorial.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void WashTutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void WashTutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
  SetHighlight(System, false);
}

void WashTutorial::OnDestroy() {
  Done = true;
}

void WashTutorial::Activate() {
  Tutorial::Activate();
  SetHighlight(System, true);
}

void WashTutorial::Finish() {
  Tutorial::Finish();
  SetHighlight(System, false);
}

bool WashTutorial::ShouldActivate() {
  if (!InWave(0)) return false;
  if (!Done && _hasStarted && PurrkinNeedsWashCount() <= 0) Done = true;
  return !Done && PurrkinNeedsWashCount() > 0;
}

void WashTutorial::ActiveUpdate() {
  _hasStarted = true;
  if (PurrkinNeedsWashCount() <= 0) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
