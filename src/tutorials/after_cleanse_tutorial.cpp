#include "tutorials/after_cleanse_tutorial.h"

#include "tutorials/detergent2_swirl_tutorial.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void AfterCleanseTutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void AfterCleanseTutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
  SetHighlight(System, false);
}

void AfterCleanseTutorial::OnDestroy() {
  Done = true;
}

void AfterCleanseTutorial::Activate() {
  Tutorial::Activate();
  SetHighlight(System, true);
}

void AfterCleanseTutorial::Finish() {
  Tutorial::Finish();
  SetHighlight(System, false);
}

bool AfterCleanseTutorial::ShouldActivate() {
  if (!InWave(6)) return false;
  if (!Done && Detergent2SwirlTutorial::Done && PurrkinNeedsWashCount() <= 0) Done = true;
  return !Done && Detergent2SwirlTutorial::Done;
}

void AfterCleanseTutorial::ActiveUpdate() {
  if (PurrkinNeedsTapCount() > 0 || PurrkinNeedsWashCount() <= 0) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
