/*
 * Opens wave 6's lessons when something needs washing, then closes on a timer.
 */
#include "tutorials/stinky_tutorial.h"

#include "engine/scene/time.h"

namespace purrkin {

void StinkyTutorial::Activate() {
  Lesson::Activate();
  StartTime = engine::Time::GameTime();
}

bool StinkyTutorial::ShouldActivate() {
  if (!InWave(6)) return false;
  // The dirty count matters only here; ActiveUpdate looks at the clock alone.
  return !Done() && PurrkinNeedsWashCount() > 0;
}

void StinkyTutorial::ActiveUpdate() {
  if (engine::Time::GameTime() - StartTime > 4) {
    SetDone(true);
    Finish();
  }
}

}  // namespace purrkin
