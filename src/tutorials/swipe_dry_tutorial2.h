#pragma once
// Wave 0's last lesson: swipe the dry ones. It shows each time a purrkin on the line is dry and
// hides when none is, and counts as learned once it has shown and the line is empty.

#include "tutorials/tutorial.h"

namespace purrkin {

class SwipeDryTutorial2 : public HighlightedLesson<SwipeDryTutorial2> {
 public:
  static constexpr LessonId kLesson = LessonId::SwipeDry2;
  bool started = false;  // set when it first activates

 protected:
  bool ShouldActivate() override;
  void Activate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
