#pragma once
// Wave 2, after the first boost is fired: stir to swirl it. Until it is done the boost holds at
// 2 s remaining and its blobs stay; it ends after 2.5 s shown, once the current is above half
// strength or the boost has run out.

#include "tutorials/tutorial.h"

namespace purrkin {

class DetergentSwirlTutorial : public HighlightedLesson<DetergentSwirlTutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::DetergentSwirl;
  float _timeShown = 0;        // scaled seconds shown since the last activation
  bool _boostStarted = false;  // the soap reached the water since the last activation

 protected:
  bool ShouldActivate() override;
  void Activate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
