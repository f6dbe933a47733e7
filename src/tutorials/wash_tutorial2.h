#pragma once
// Wave 1: the washing lesson again. Ends when no landed purrkin is dirty or as soon as one hangs
// on the line, whichever comes first.

#include "tutorials/tutorial.h"

namespace purrkin {

class WashTutorial2 : public Tutorial {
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
