#pragma once
// Wave 0, after the first swipe: tap the clean purrkins again. Marks them like TapDryTutorial and
// ends when no clean purrkin is left in the washer.

#include "tutorials/tutorial.h"

namespace purrkin {

class TapDryTutorial2 : public Lesson<TapDryTutorial2> {
 public:
  static constexpr LessonId kLesson = LessonId::TapDry2;
  // Emits the single-particle markers set on clean purrkins.
  engine::ParticleSystem* Particles = nullptr;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
