/*
 * Follows the tap-dry lesson in wave 0 and ends on elapsed game time alone.
 */
#include "tutorials/space_tutorial.h"

#include "engine/scene/time.h"
#include "tutorials/tap_dry_tutorial.h"

namespace purrkin {

void SpaceTutorial::Activate() {
  Lesson::Activate();
  // Taken afresh on each activation, so a repeat showing gets its full 4 s.
  StartTime = engine::Time::GameTime();
}

bool SpaceTutorial::ShouldActivate() {
  if (!InWave(0)) return false;
  return !Done() && TapDryTutorial::Done();
}

void SpaceTutorial::ActiveUpdate() {
  if (engine::Time::GameTime() - StartTime > 4) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
