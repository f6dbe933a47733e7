#pragma once
// Wave 2: press the first detergent button. Shows once a dirty purrkin has landed and counts as
// learned as soon as the first boost has been fired, shown or not.

#include "tutorials/tutorial.h"

namespace purrkin {

class Detergent1Tutorial : public HighlightedLesson<Detergent1Tutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::Detergent1;

 protected:
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
