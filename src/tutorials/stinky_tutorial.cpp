#include "tutorials/stinky_tutorial.h"

#include "engine/scene/time.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void StinkyTutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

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
