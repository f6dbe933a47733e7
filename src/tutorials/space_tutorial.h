#pragma once
// Wave 0, once the line is full: the line has only so many pegs. It shows for a little over
// 4 s, and until it is done the purrkins on the line do not start drying.

#include "tutorials/tutorial.h"

namespace purrkin {

class SpaceTutorial : public Lesson<SpaceTutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::Space;
  // Scaled game time of the last activation.
  static inline float StartTime = 0;

 protected:
  bool ShouldActivate() override;
  void Activate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
