/*
 * Reopens for each dry spell on the line after TapDryTutorial2, and leaves the learned flag to the
 * activation test.
 */
#include "tutorials/swipe_dry_tutorial2.h"

#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "tutorials/tap_dry_tutorial2.h"

namespace purrkin {

void SwipeDryTutorial2::Activate() {
  HighlightedLesson::Activate();
  started = true;
}

bool SwipeDryTutorial2::ShouldActivate() {
  if (!InWave(0)) return false;
  GameController* gc = GameController::Instance.Get();
  bool lineEmpty = !gc || !gc->Hanger || gc->Hanger->Purrkins.empty();
  // Learned here, not in ActiveUpdate: the base asks this only while the lesson does not hold the
  // showing slot.
  if (started && PurrkinNeedsSwipeCount() <= 0 && lineEmpty) SetDone(true);
  return !Done() && TapDryTutorial2::Done() && PurrkinNeedsSwipeCount() > 0;
}

// Hides without being learned: it comes back whenever another purrkin is dry.
void SwipeDryTutorial2::ActiveUpdate() {
  if (PurrkinNeedsSwipeCount() <= 0) Finish();
}

}  // namespace purrkin
