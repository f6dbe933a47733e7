#include "tutorials/detergent_swirl_tutorial.h"

#include "engine/scene/time.h"
#include "gameplay/game_controller.h"
#include "tutorials/detergent1_tutorial.h"

namespace purrkin {

void DetergentSwirlTutorial::Activate() {
  HighlightedLesson::Activate();
  _timeShown = 0;
  _boostStarted = false;
}

bool DetergentSwirlTutorial::ShouldActivate() {
  if (!InWave(2)) return false;
  return !Done() && Detergent1Tutorial::Done();
}

void DetergentSwirlTutorial::ActiveUpdate() {
  _timeShown += engine::Time::DeltaTime();
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  // The boost starts 3 s after the press: until then "no boost left" is no reason to go.
  if (gc->Detergent1RemainingTime > 0) _boostStarted = true;
  bool boostOver = _boostStarted && gc->Detergent1RemainingTime <= 0;
  if (_timeShown > 2.5f && (gc->EffectiveCurrent() > 0.5f || boostOver)) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
