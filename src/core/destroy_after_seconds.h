#pragma once

#include "engine/scene/component.h"

namespace Vantrel {

// Destroys its object `_time` seconds of game time after it starts.
class DestroyAfterSeconds : public engine::Component {
 public:
  float _time = 1.0f;  // scene data

 protected:
  void OnStart() override;
};

}  // namespace Vantrel
