#include "tutorials/wash_tutorial2.h"

#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void WashTutorial2::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void WashTutorial2::OnStart() {
  Tutorial::OnStart();
  Done = false;
  SetHighlight(System, false);
}

void WashTutorial2::OnDestroy() {
  Done = true;
}

void WashTutorial2::Activate() {
  Tutorial::Activate();
  SetHighlight(System, true);
}

void WashTutorial2::Finish() {
  Tutorial::Finish();
  SetHighlight(System, false);
}

bool WashTutorial2::ShouldActivate() {
  if (!InWave(1)) return false;
  if (!Done && _hasStarted && PurrkinNeedsWashCount() <= 0) Done = true;
  return !Done && PurrkinNeedsWashCount() > 0;
}

void WashTutorial2::ActiveUpdate() {
  _hasStarted = true;
  GameController* gc = GameController::Instance.Get();
  bool hung = gc && gc->Hanger && !gc->Hanger->Purrkins.empty();
  if (PurrkinNeedsWashCount() <= 0 || hung) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
