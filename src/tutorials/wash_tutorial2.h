#pragma once
// Wave 1: the washing lesson again. Ends when no landed purrkin is dirty or as soon as one hangs
// on the line, whichever comes first.

#include "tutorials/tutorial.h"

namespace purrkin {

class WashTutorial2 : public HighlightedLesson<WashTutorial2> {
 public:
  static constexpr LessonId kLesson = LessonId::Wash2;
  bool _hasStarted = false;  // set in every frame in which it shows

 protected:
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
