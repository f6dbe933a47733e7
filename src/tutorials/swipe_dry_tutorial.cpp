#include "tutorials/swipe_dry_tutorial.h"

#include "tutorials/space_tutorial.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void SwipeDryTutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void SwipeDryTutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
  SetHighlight(System, false);
}

void SwipeDryTutorial::OnDestroy() {
  Done = true;
}

void SwipeDryTutorial::Activate() {
  Tutorial::Activate();
  SetHighlight(System, true);
}

void SwipeDryTutorial::Finish() {
  Tutorial::Finish();
  SetHighlight(System, false);
}

bool SwipeDryTutorial::ShouldActivate() {
  if (!InWave(0)) return false;
  return !Done && SpaceTutorial::Done && PurrkinNeedsSwipeCount() > 0;
}

void SwipeDryTutorial::ActiveUpdate() {
  if (PurrkinNeedsSwipeCount() <= 0) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
