#pragma once
// Wave 0's first lesson: drag round the bowl to wash the purrkins. Until it is done nothing can
// be hung on the line in wave 0; it counts as learned once no landed purrkin is dirty.

#include "tutorials/tutorial.h"

namespace purrkin {

class WashTutorial : public HighlightedLesson<WashTutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::Wash;
  bool _hasStarted = false;  // set in every frame in which it shows

 protected:
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
