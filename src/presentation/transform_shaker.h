#pragma once
// Jitters its object's local position inside a circle of `_amount` until game time passes
// `_endTime`, then puts it at the local origin and removes itself. Paused time holds the last
// offset. Put it on an object whose rest place is its parent's origin.

#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace Vantrel {

class TransformShaker : public engine::Component {
 public:
  // Adds a shaker to the placement's object for `duration` seconds of game time.
  static TransformShaker* Shake(float amount, float duration, engine::Transform& transform);

  float _amount = 0;
  float _endTime = 0;

  void ConstructTransformShaker(float amount, float duration);

 protected:
  void OnUpdate() override;
};

}  // namespace Vantrel
