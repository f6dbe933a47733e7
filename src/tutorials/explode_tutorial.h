#pragma once
// Wave 4: the washer is getting crowded. Shows while at least MinPurrkins have landed and ends
// once the load is below that again; a wave that never gets that full never sees it.

#include "tutorials/tutorial.h"

namespace purrkin {

class ExplodeTutorial : public Tutorial {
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
