#include "tutorials/stinky_tutorial.h"

#include "engine/scene/time.h"

namespace purrkin {

void StinkyTutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
}

void StinkyTutorial::OnDestroy() {
  Done = true;
}

void StinkyTutorial::Activate() {
  Tutorial::Activate();
  StartTime = engine::Time::GameTime();
}

bool StinkyTutorial::ShouldActivate() {
  if (!InWave(6)) return false;
  return !Done && PurrkinNeedsWashCount() > 0;
}

void StinkyTutorial::ActiveUpdate() {
  if (engine::Time::GameTime() - StartTime > 4) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
