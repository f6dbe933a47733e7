#pragma once
// Wave 6's first lesson: stinky purrkins. Shows once a dirty purrkin has landed, for a little
// over 4 s; the second detergent button unlocks only once it is done.

#include "tutorials/tutorial.h"

namespace purrkin {

class StinkyTutorial : public Lesson<StinkyTutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::Stinky;
  // Scaled game time of the last activation.
  static inline float StartTime = 0;

 protected:
  bool ShouldActivate() override;
  void Activate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
