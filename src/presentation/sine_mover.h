#pragma once
// Sways its object along `_amount` with a sine of the time since the scene loaded: to both sides
// of where it stood when created, or (one-directional) between there and there + `_amount`. A
// UI element sways its anchored position, which is where the UI layer keeps its place.

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Vantrel {

class SineMover : public engine::Component {
 public:
  engine::Vector3 _amount;
  float _period = 1;
  bool _bidirectional = true;

 protected:
  void ConstructSineMover();
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Vector3 LocalPosition() const;
  void SetLocalPosition(engine::Vector3 p);

  engine::Vector3 _initialPosition;
};

}  // namespace Vantrel
