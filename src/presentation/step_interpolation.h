#pragma once
// Draws an object that moves in physics steps smoothly between them. It sits on the child that
// holds the drawing of an object moved in the fixed step (the playground's purrkin, walked and
// jumped by the platformer kit): it keeps where the parent stood after each of the last two
// steps and every frame puts the drawing where the parent was between them at the frame's
// moment (Time::FixedStepFraction). At 60 frames a second and 50 steps, one frame in six has no
// step; the drawing still moves in it. It lags the object by at most one step (20 ms).
//
// Create it after the components that move the parent, so that its own step runs after theirs;
// what moves the parent later in a step (another mover pushing it) is read at the frame's end.

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Vantrel {

class StepInterpolation : public engine::Component {
 protected:
  void OnCreate() override;
  void OnFixedUpdate() override;
  void OnLateUpdate() override;

 private:
  engine::Vector3 ParentPosition() const;

  engine::Vector3 _restingPlace;  // the drawing's own local position
  engine::Vector3 _previous, _current;
};

}  // namespace Vantrel
