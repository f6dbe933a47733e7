#include "tutorials/explode_tutorial.h"

#include "gameplay/game_controller.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void ExplodeTutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void ExplodeTutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
}

void ExplodeTutorial::OnDestroy() {
  Done = true;
}

bool ExplodeTutorial::ShouldActivate() {
  if (!InWave(4)) return false;
  GameController* gc = GameController::Instance.Get();
  return !Done && gc && gc->ActivePurrkinCount() >= gc->MinPurrkins;
}

void ExplodeTutorial::ActiveUpdate() {
  GameController* gc = GameController::Instance.Get();
  if (gc && gc->ActivePurrkinCount() < gc->MinPurrkins) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
