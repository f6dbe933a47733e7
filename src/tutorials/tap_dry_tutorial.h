#pragma once
// Wave 0, after washing: tap the clean purrkins onto the line. While it shows, every clean
// purrkin in the washer gets a marker twice a second; it ends when the line is full.

#include "tutorials/tutorial.h"

namespace purrkin {

class TapDryTutorial : public Lesson<TapDryTutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::TapDry;
  // Emits the single-particle markers set on clean purrkins.
  engine::ParticleSystem* Particles = nullptr;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
