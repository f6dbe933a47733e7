#pragma once

#include "engine/scene/component.h"

namespace purrkin {

// Moves its object left at Speed world units per second of game time.
class ScrollingIntro : public engine::Component {
 public:
  float Speed = 300;

 protected:
  void OnUpdate() override;
};

}  // namespace purrkin
