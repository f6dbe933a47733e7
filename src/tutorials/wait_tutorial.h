#pragma once
// Wave 0, after the space lesson: wait while the purrkins on the line dry. Ends as soon as one
// of them is dry.

#include "tutorials/tutorial.h"

namespace purrkin {

class WaitTutorial : public Tutorial {
 public:
  // Whether the lesson counts as learned; true (nothing held) in a scene without it.
  static inline bool Done = true;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
