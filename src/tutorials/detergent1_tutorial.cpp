#include "tutorials/detergent1_tutorial.h"

#include "gameplay/game_controller.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void Detergent1Tutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void Detergent1Tutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
  SetHighlight(System, false);
}

void Detergent1Tutorial::OnDestroy() {
  Done = true;
}

void Detergent1Tutorial::Activate() {
  Tutorial::Activate();
  SetHighlight(System, true);
}

void Detergent1Tutorial::Finish() {
  Tutorial::Finish();
  SetHighlight(System, false);
}

bool Detergent1Tutorial::ShouldActivate() {
  if (!InWave(2)) return false;
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Detergent1CooldownTimer > 0) Done = true;
  return !Done && PurrkinNeedsWashCount() > 0;
}

void Detergent1Tutorial::ActiveUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Detergent1CooldownTimer > 0) {
    Finish();
    Done = true;
  }
}

}  // namespace purrkin
