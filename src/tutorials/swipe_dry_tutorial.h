#pragma once
// Wave 0: swipe the dry purrkins into the basket. Shows once one is dry, after the waiting lesson,
// and ends when none is left dry.

#include "tutorials/tutorial.h"

namespace purrkin {

class SwipeDryTutorial : public HighlightedLesson<SwipeDryTutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::SwipeDry;

 protected:
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
