#pragma once
// The washer's geometry and looks: the wall and lid outlines, the bottom marker, the bowl's sway
// while the washer is overcrowded, and the water animation that follows the stirring.

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Vantrel {
class AnimatorManager;
}

namespace purrkin {

// Builds the bowl wall (a square with an elliptic disc cut out and a funnel over the opening)
// or, with _top, the lid over the opening, as path 0 of the polygon collider on its object.
class WasherCollider : public engine::Component {
 public:
  int _numEdges = 100;
  float _openingAngle = 45;
  bool _top = false;
  float Radius = 300;

  // The outline in the object's local units.
  std::vector<engine::Vector2> BuildPath() const;
  // Whether a world point lies inside the wall's inner outline grown by MARGIN units.
  bool InsideBowl(engine::Vector2 world, float margin = 0) const;

 protected:
  void OnStart() override;
};

// Marks the trigger at the bottom of the bowl where a falling purrkin turns solid.
class WasherBottom : public engine::Component {};

// Sways the bowl (and with it every purrkin in the washer) while the overflow warning is on.
class BowlShaker : public engine::Component {
 public:
  float _tracking = 0;
  float rate = 20;
  float amount = 15;

 protected:
  void OnUpdate() override;
};

// Switches the water animation between idle and swirl as the scrubber's current rises and falls.
class Water : public engine::Component {
 public:
  bool Swirling = false;
  Vantrel::AnimatorManager* _animatorManager = nullptr;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace purrkin
