#pragma once
// Wave 6, after the second boost is fired: stir until no stinky purrkin is left. Until it is
// done the second boost holds at 2 s remaining, its blobs stay and the first detergent button is
// held grey; it ends after 2.5 s shown once nothing in the washer is stinky.

#include "tutorials/tutorial.h"

namespace purrkin {

class Detergent2SwirlTutorial : public Tutorial {
 public:
  // Whether the lesson counts as learned; true (nothing held) in a scene without it.
  static inline bool Done = true;
  // The particle highlight at the control to use; its object is active exactly while this shows.
  engine::ParticleSystem* System = nullptr;
  float _timeShown = 0;  // scaled seconds shown since the last activation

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
