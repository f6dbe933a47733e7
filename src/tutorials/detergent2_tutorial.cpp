#include "tutorials/detergent2_tutorial.h"

#include "gameplay/game_controller.h"
#include "tutorials/stinky_tutorial.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void Detergent2Tutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void Detergent2Tutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
  SetHighlight(System, false);
}

void Detergent2Tutorial::OnDestroy() {
  Done = true;
}

void Detergent2Tutorial::Activate() {
  Tutorial::Activate();
  SetHighlight(System, true);
}

void Detergent2Tutorial::Finish() {
  Tutorial::Finish();
  SetHighlight(System, false);
}

bool Detergent2Tutorial::ShouldActivate() {
  if (!InWave(6)) return false;
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Detergent2CooldownTimer > 0) Done = true;
  return !Done && StinkyTutorial::Done;
}

void Detergent2Tutorial::ActiveUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->Detergent2CooldownTimer > 0) {
    Finish();
    Done = true;
  }
}

}  // namespace purrkin
