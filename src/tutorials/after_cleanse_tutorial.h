#pragma once
// Wave 6's last lesson, once the stinky ones are fresh: the first detergent is back for the rest.
// Ends when a clean purrkin waits for a tap or nothing is dirty; done at once when nothing is.

#include "tutorials/tutorial.h"

namespace purrkin {

class AfterCleanseTutorial : public Tutorial {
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
