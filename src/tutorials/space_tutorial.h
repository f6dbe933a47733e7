#pragma once
// Wave 0, once the line is full: the line has only so many pegs. It shows for a little over
// 4 s, and until it is done the purrkins on the line do not start drying.

#include "tutorials/tutorial.h"

namespace purrkin {

class SpaceTutorial : public Tutorial {
 public:
  // Whether the lesson counts as learned; true (nothing held) in a scene without it.
  static inline bool Done = true;
  // Scaled game time of the last activation.
  static inline float StartTime = 0;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  bool ShouldActivate() override;
  void Activate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
