#pragma once

#include "engine/scene/component.h"

namespace purrkin {

// Sways the bowl (and with it every purrkin in the washer) while the overflow warning is on.
class BowlShaker : public engine::Component {
 public:
  float _tracking = 0;
  float rate = 20;
  float amount = 15;

 protected:
  void OnUpdate() override;
};

}  // namespace purrkin
