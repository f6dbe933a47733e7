#pragma once
// Wave 0's last lesson: swipe the dry ones. It shows each time a purrkin on the line is dry and
// hides when none is, and counts as learned once it has shown and the line is empty.

#include "tutorials/tutorial.h"

namespace purrkin {

class SwipeDryTutorial2 : public Tutorial {
 public:
  // Whether the lesson counts as learned; true (nothing held) in a scene without it.
  static inline bool Done = true;
  // The particle highlight at the control to use; its object is active exactly while this shows.
  engine::ParticleSystem* System = nullptr;
  bool started = false;  // set when it first activates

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
