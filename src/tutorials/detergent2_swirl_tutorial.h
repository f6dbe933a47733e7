#pragma once
// Wave 6, after the second boost is fired: stir until no stinky purrkin is left. Until it is
// done the second boost holds at 2 s remaining, its blobs stay and the first detergent button is
// held grey; it ends after 2.5 s shown once nothing in the washer is stinky.

#include "tutorials/tutorial.h"

namespace purrkin {

class Detergent2SwirlTutorial : public HighlightedLesson<Detergent2SwirlTutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::Detergent2Swirl;
  float _timeShown = 0;  // scaled seconds shown since the last activation

 protected:
  bool ShouldActivate() override;
  void Activate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
