#pragma once
// Wave 0's first lesson: drag round the bowl to wash the purrkins. Until it is done nothing can
// be hung on the line in wave 0; it counts as learned once no landed purrkin is dirty.

#include "tutorials/tutorial.h"

namespace purrkin {

class WashTutorial : public Tutorial {
 public:
  // Whether the lesson counts as learned; true (nothing held) in a scene without it.
  static inline bool Done = true;
  // The particle highlight at the control to use; its object is active exactly while this shows.
  engine::ParticleSystem* System = nullptr;
  bool _hasStarted = false;  // set in every frame in which it shows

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
