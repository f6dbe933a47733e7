#include "tutorials/space_tutorial.h"

#include "engine/scene/time.h"
#include "tutorials/tap_dry_tutorial.h"

namespace purrkin {

// Not learned from the moment the scene is built, so that whatever starts before this lesson in
// the scene's first frame already reads it so.
void SpaceTutorial::OnCreate() {
  Tutorial::OnCreate();
  Done = false;
}

void SpaceTutorial::OnStart() {
  Tutorial::OnStart();
  Done = false;
}

void SpaceTutorial::OnDestroy() {
  Done = true;
}

void SpaceTutorial::Activate() {
  Tutorial::Activate();
  StartTime = engine::Time::GameTime();
}

bool SpaceTutorial::ShouldActivate() {
  if (!InWave(0)) return false;
  return !Done && TapDryTutorial::Done;
}

void SpaceTutorial::ActiveUpdate() {
  if (engine::Time::GameTime() - StartTime > 4) {
    Done = true;
    Finish();
  }
}

}  // namespace purrkin
