#pragma once
// The physics benchmark's scene, described once: 31 ragdolls (torso, head, four legs, tail,
// joined by six hinges) tumbling in a washer bowl of radius 300 that rocks back and forth.
// The engine build and the bare Box2D build both read this description, so they simulate the
// same bodies.

#include <vector>

#include "engine/base/math.h"

namespace bench {

inline constexpr int kRagdolls = 31;
inline constexpr float kStep = 0.02f;
inline constexpr float kBowlRadius = 300;
inline constexpr float kBowlWall = 30;
// The bowl stands still while the ragdolls drop in; then the lid closes and it starts to rock.
inline constexpr int kFillSteps = 200;
inline const engine::Vector2 kBowlCentre{320, 430};

// One part of a ragdoll, placed relative to the torso's centre. The torso comes first; every
// other part hangs from it by a hinge.
struct PartSpec {
  const char* name;
  bool circle;
  engine::Vector2 size;  // box size, or (radius, radius) for a circle
  engine::Vector2 centre;
  engine::Vector2 anchor;       // in the part's own units
  engine::Vector2 torsoAnchor;  // in the torso's units
  float lowerDegrees, upperDegrees;
};

const std::vector<PartSpec>& RagdollParts();
// Torso centres, in world units.
std::vector<engine::Vector2> RagdollSpawns();
// The bowl's wall around its centre: a thick ring open at the top (concave).
std::vector<engine::Vector2> BowlPath();
// The lid closes the opening once the ragdolls from above have dropped in: a box in the bowl's
// own units, so it turns with the bowl.
inline const engine::Vector2 kLidCentre{0, 300};
inline const engine::Vector2 kLidSize{400, 20};
// The bowl rocks like a washer's drum once filled, in degrees per second at a given step.
float BowlSpin(int step);

}  // namespace bench
