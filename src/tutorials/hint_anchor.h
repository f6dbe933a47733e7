#pragma once
// Keeps a piece of a lesson's overlay at what it points at, on any window shape: a UI element
// (a hand, an arrow, a panel) or a world object (a particle highlight) placed at a world point
// or at a named UI button, plus an offset and an optional motion that shows the gesture.

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace purrkin {

class HintAnchor : public engine::Component {
 public:
  enum class Motion : int { None = 0, Bob = 1, Orbit = 2, Sweep = 3 };

  engine::Vector2 worldPoint;  // used when no button is named or found
  std::string button;          // object name of a UI button to follow
  engine::Vector2 offset;      // canvas units for UI pieces, world units for world ones
  Motion motion = Motion::None;
  engine::Vector2 direction{0, 1};  // Bob: the way it nudges
  float size = 20;                  // Bob: the nudge; Orbit: the radius; Sweep: half the width
  float speed = 1;                  // cycles a second

  // Where the anchor points now, in screen pixels; false without a main camera.
  bool TargetScreen(engine::Vector2& screen) const;

 protected:
  // Placed at once too, so that a highlight switched on emits from the right place.
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  void Place();
  // Under a canvas group faded out to nothing: nothing of it can be seen.
  bool Hidden();
  engine::Vector2 MotionOffset() const;
  engine::Button* TargetButton() const;

  // The button last found, so that the scene is searched only when it goes or hides.
  mutable engine::Ref<engine::Button> _found;
  // The nearest canvas group at or above it, looked up again when the hierarchy changes.
  engine::Ref<engine::CanvasGroup> _group;
  uint64_t _groupHierarchy = 0;
  bool _groupLooked = false, _hadGroup = false;
};

}  // namespace purrkin
