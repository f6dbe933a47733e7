#pragma once
// Wave 0, after the first swipe: tap the clean purrkins again. Marks them like TapDryTutorial and
// ends when no clean purrkin is left in the washer.

#include "tutorials/tutorial.h"

namespace purrkin {

class TapDryTutorial2 : public Tutorial {
 public:
  // Whether the lesson counts as learned; true (nothing held) in a scene without it.
  static inline bool Done = true;
  // Emits the single-particle markers set on clean purrkins.
  engine::ParticleSystem* Particles = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
