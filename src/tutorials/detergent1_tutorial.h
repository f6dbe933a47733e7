#pragma once
// Wave 2: press the first detergent button. Shows once a dirty purrkin has landed and counts as
// learned as soon as the first boost has been fired, shown or not.

#include "tutorials/tutorial.h"

namespace purrkin {

class Detergent1Tutorial : public Tutorial {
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
