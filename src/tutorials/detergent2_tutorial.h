#pragma once
// Wave 6, after the stinky lesson: press the second detergent button. Counts as learned as soon
// as the second boost has been fired, shown or not.

#include "tutorials/tutorial.h"

namespace purrkin {

class Detergent2Tutorial : public HighlightedLesson<Detergent2Tutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::Detergent2;

 protected:
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
