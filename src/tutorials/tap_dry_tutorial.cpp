#include "tutorials/tap_dry_tutorial.h"

#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "tutorials/wash_tutorial.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void TapDryTutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void TapDryTutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
  StartRoutine(MarkCleanPurrkins(Particles));
}

void TapDryTutorial::OnDestroy() {
  Done = true;
}

bool TapDryTutorial::ShouldActivate() {
  if (!InWave(0)) return false;
  return WashTutorial::Done && !Done && PurrkinNeedsTapCount() > 0;
}

void TapDryTutorial::ActiveUpdate() {
  // Asked without taking the slot: is the line full?
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Hanger && gc->Hanger->GetAvailableIndex(false) == -1) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
