#pragma once
// Wave 0, after the space lesson: wait while the purrkins on the line dry. Ends as soon as one
// of them is dry.

#include "tutorials/tutorial.h"

namespace purrkin {

class WaitTutorial : public Lesson<WaitTutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::Wait;

 protected:
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
