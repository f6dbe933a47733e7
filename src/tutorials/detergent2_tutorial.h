#pragma once
// Wave 6, after the stinky lesson: press the second detergent button. Counts as learned as soon
// as the second boost has been fired, shown or not.

#include "tutorials/tutorial.h"

namespace purrkin {

class Detergent2Tutorial : public Tutorial {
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
