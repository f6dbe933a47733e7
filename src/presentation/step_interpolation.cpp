#include "presentation/step_interpolation.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Vantrel {

engine::Vector3 StepInterpolation::ParentPosition() const {
  engine::GameObject* parent = gameObject().Parent();
  return parent ? parent->transform().Position() : engine::Vector3{};
}

void StepInterpolation::OnCreate() {
  _restingPlace = transform().LocalPosition();
  _previous = _current = ParentPosition();
}

void StepInterpolation::OnFixedUpdate() {
  _previous = _current;
  _current = ParentPosition();
}

void StepInterpolation::OnLateUpdate() {
  // Where the parent is now counts as where the last step left it: a push by another mover
  // made in that step after this one's record is taken in too.
  _current = ParentPosition();
  const float behind = 1.0f - engine::Time::FixedStepFraction();
  transform().SetLocalPosition(_restingPlace + (_previous - _current) * behind);
}

}  // namespace Vantrel
