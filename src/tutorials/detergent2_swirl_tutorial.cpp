/*
 * Ends the lesson on two conditions together, a minimum time on show and an empty cleanse count.
 */
#include "tutorials/detergent2_swirl_tutorial.h"

#include "engine/scene/time.h"
#include "tutorials/detergent2_tutorial.h"

namespace purrkin {

void Detergent2SwirlTutorial::Activate() {
  HighlightedLesson::Activate();
  _timeShown = 0;
}

bool Detergent2SwirlTutorial::ShouldActivate() {
  if (!InWave(6)) return false;
  return !Done() && Detergent2Tutorial::Done();
}

void Detergent2SwirlTutorial::ActiveUpdate() {
  _timeShown += engine::Time::DeltaTime();
  // At 3 s with one purrkin still to cleanse the lesson stays; at 1 s with none left it stays too.
  if (_timeShown > 2.5f && PurrkinNeedsCleanseCount() <= 0) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
