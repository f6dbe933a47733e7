#include "tutorials/lessons.h"

#include "tutorials/after_cleanse_tutorial.h"
#include "tutorials/detergent1_tutorial.h"
#include "tutorials/detergent2_swirl_tutorial.h"
#include "tutorials/detergent2_tutorial.h"
#include "tutorials/detergent_swirl_tutorial.h"
#include "tutorials/explode_tutorial.h"
#include "tutorials/space_tutorial.h"
#include "tutorials/stinky_tutorial.h"
#include "tutorials/swipe_dry_tutorial.h"
#include "tutorials/swipe_dry_tutorial2.h"
#include "tutorials/tap_dry_tutorial.h"
#include "tutorials/tap_dry_tutorial2.h"
#include "tutorials/wait_tutorial.h"
#include "tutorials/wash_tutorial.h"
#include "tutorials/wash_tutorial2.h"

namespace purrkin {

const std::vector<LessonFlag>& LessonFlags() {
  static const std::vector<LessonFlag> flags = {
      {"WashTutorial", &WashTutorial::Done},
      {"TapDryTutorial", &TapDryTutorial::Done},
      {"SpaceTutorial", &SpaceTutorial::Done},
      {"WaitTutorial", &WaitTutorial::Done},
      {"SwipeDryTutorial", &SwipeDryTutorial::Done},
      {"TapDryTutorial2", &TapDryTutorial2::Done},
      {"SwipeDryTutorial2", &SwipeDryTutorial2::Done},
      {"WashTutorial2", &WashTutorial2::Done},
      {"Detergent1Tutorial", &Detergent1Tutorial::Done},
      {"DetergentSwirlTutorial", &DetergentSwirlTutorial::Done},
      {"ExplodeTutorial", &ExplodeTutorial::Done},
      {"StinkyTutorial", &StinkyTutorial::Done},
      {"Detergent2Tutorial", &Detergent2Tutorial::Done},
      {"Detergent2SwirlTutorial", &Detergent2SwirlTutorial::Done},
      {"AfterCleanseTutorial", &AfterCleanseTutorial::Done},
  };
  return flags;
}

void ResetLessons() {
  for (const LessonFlag& flag : LessonFlags()) *flag.done = false;
}

}  // namespace purrkin
