/*
 * Holds the single table that pairs each lesson's name with its LessonId, handed out by const
 * reference.
 */
#include "tutorials/lessons.h"

namespace purrkin {

const std::vector<LessonFlag>& LessonFlags() {
  // Built on the first call and kept until the program exits, so callers may hold the reference;
  // the names are string literals, so their pointers stay valid as well.
  static const std::vector<LessonFlag> flags = {
      {"WashTutorial", LessonId::Wash},
      {"TapDryTutorial", LessonId::TapDry},
      {"SpaceTutorial", LessonId::Space},
      {"WaitTutorial", LessonId::Wait},
      {"SwipeDryTutorial", LessonId::SwipeDry},
      {"TapDryTutorial2", LessonId::TapDry2},
      {"SwipeDryTutorial2", LessonId::SwipeDry2},
      {"WashTutorial2", LessonId::Wash2},
      {"Detergent1Tutorial", LessonId::Detergent1},
      {"DetergentSwirlTutorial", LessonId::DetergentSwirl},
      {"ExplodeTutorial", LessonId::Explode},
      {"StinkyTutorial", LessonId::Stinky},
      {"Detergent2Tutorial", LessonId::Detergent2},
      {"Detergent2SwirlTutorial", LessonId::Detergent2Swirl},
      {"AfterCleanseTutorial", LessonId::AfterCleanse},
  };
  return flags;
}

}  // namespace purrkin
