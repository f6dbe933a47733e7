#pragma once
// Wave 0: swipe the dry purrkins into the basket. Shows once one is dry, after the waiting lesson,
// and ends when none is left dry.

#include "tutorials/tutorial.h"

namespace purrkin {

class SwipeDryTutorial : public Tutorial {
 public:
  // Whether the lesson counts as learned; true (nothing held) in a scene without it.
  static inline bool Done = true;
  // The particle highlight at the control to use; its object is active exactly while this shows.
  engine::ParticleSystem* System = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  bool ShouldActivate() override;
  void Activate() override;
  void ActiveUpdate() override;
  void Finish() override;
};

}  // namespace purrkin
