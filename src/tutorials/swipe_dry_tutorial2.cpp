#include "tutorials/swipe_dry_tutorial2.h"

#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "tutorials/tap_dry_tutorial2.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void SwipeDryTutorial2::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void SwipeDryTutorial2::OnStart() {
  Tutorial::OnStart();
  Done = false;
  SetHighlight(System, false);
}

void SwipeDryTutorial2::OnDestroy() {
  Done = true;
}

void SwipeDryTutorial2::Activate() {
  Tutorial::Activate();
  SetHighlight(System, true);
  started = true;
}

void SwipeDryTutorial2::Finish() {
  Tutorial::Finish();
  SetHighlight(System, false);
}

bool SwipeDryTutorial2::ShouldActivate() {
  if (!InWave(0)) return false;
  GameController* gc = GameController::Instance.Get();
  bool lineEmpty = !gc || !gc->Hanger || gc->Hanger->Purrkins.empty();
  if (started && PurrkinNeedsSwipeCount() <= 0 && lineEmpty) Done = true;
  return !Done && TapDryTutorial2::Done && PurrkinNeedsSwipeCount() > 0;
}

// Hides without being learned: it comes back whenever another purrkin is dry.
void SwipeDryTutorial2::ActiveUpdate() {
  if (PurrkinNeedsSwipeCount() <= 0) Finish();
}

}  // namespace purrkin
