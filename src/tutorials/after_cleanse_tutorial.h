#pragma once
// Wave 6's last lesson, once the stinky ones are fresh: the first detergent is back for the rest.
// Ends when a clean purrkin waits for a tap or nothing is dirty; done at once when nothing is.

#include "tutorials/tutorial.h"

namespace purrkin {

class AfterCleanseTutorial : public HighlightedLesson<AfterCleanseTutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::AfterCleanse;

 protected:
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
