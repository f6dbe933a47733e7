#pragma once
// Wave 0, after washing: tap the clean purrkins onto the line. While it shows, every clean
// purrkin in the washer gets a marker twice a second; it ends when the line is full.

#include "tutorials/tutorial.h"

namespace purrkin {

class TapDryTutorial : public Tutorial {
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
