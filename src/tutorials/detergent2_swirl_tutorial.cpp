#include "tutorials/detergent2_swirl_tutorial.h"

#include "engine/scene/time.h"
#include "tutorials/detergent2_tutorial.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void Detergent2SwirlTutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void Detergent2SwirlTutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
  SetHighlight(System, false);
}

void Detergent2SwirlTutorial::OnDestroy() {
  Done = true;
}

void Detergent2SwirlTutorial::Activate() {
  Tutorial::Activate();
  SetHighlight(System, true);
  _timeShown = 0;
}

void Detergent2SwirlTutorial::Finish() {
  Tutorial::Finish();
  SetHighlight(System, false);
}

bool Detergent2SwirlTutorial::ShouldActivate() {
  if (!InWave(6)) return false;
  return !Done && Detergent2Tutorial::Done;
}

void Detergent2SwirlTutorial::ActiveUpdate() {
  _timeShown += engine::Time::DeltaTime();
  if (_timeShown > 2.5f && PurrkinNeedsCleanseCount() <= 0) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
