#pragma once
// The washer's geometry: the wall and lid outlines and the bottom marker.

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace purrkin {

// Builds the bowl wall (a square with an elliptic disc cut out and a funnel over the opening)
// or, with _top, the lid over the opening, into the polygon collider on its object.
class WasherCollider : public engine::Component {
 public:
  // The bowl is this much wider than high.
  static constexpr float kWidthStretch = 1.1f;

  int _numEdges = 100;
  float _openingAngle = 45;
  bool _top = false;
  float Radius = 300;

  // The outline in the object's local units.
  std::vector<engine::Vector2> BuildPath() const;
  // The same region as convex pieces, one for each edge of the bowl's outline, cut along rays
  // from the centre so that every piece stays beside its own edge.
  std::vector<std::vector<engine::Vector2>> BuildPieces() const;
  // Whether a world point lies inside the wall's inner outline grown by MARGIN units.
  bool InsideBowl(engine::Vector2 world, float margin = 0) const;

 protected:
  void OnStart() override;
};

// Marks the trigger at the bottom of the bowl where a falling purrkin turns solid.
class WasherBottom : public engine::Component {};

}  // namespace purrkin
