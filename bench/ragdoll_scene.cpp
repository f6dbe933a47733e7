/*
 * Computes the layout and motion that both physics runs turn into bodies. Each run walks the part
 * table once per spawn point, adding the spawn to every part's centre, and asks for the bowl's
 * spin before each step. Nothing here is random, so both start alike.
 */
#include "ragdoll_scene.h"

#include <cmath>

namespace bench {

using engine::Vector2;

const std::vector<PartSpec>& RagdollParts() {
  // In every row centre + anchor equals torsoAnchor, so the hinges start closed: for the head 48 -
  // 18 = 30 and 22 - 12 = 10.
  static const std::vector<PartSpec> parts{
      {"torso", false, {60, 40}, {0, 0}, {0, 0}, {0, 0}, 0, 0},
      {"head", true, {28, 28}, {48, 22}, {-18, -12}, {30, 10}, -30, 30},
      {"leg0", false, {12, 30}, {-24, -30}, {0, 10}, {-24, -20}, -45, 45},
      {"leg1", false, {12, 30}, {-12, -30}, {0, 10}, {-12, -20}, -45, 45},
      {"leg2", false, {12, 30}, {12, -30}, {0, 10}, {12, -20}, -45, 45},
      {"leg3", false, {12, 30}, {24, -30}, {0, 10}, {24, -20}, -45, 45},
      {"tail", false, {8, 40}, {-30, 20}, {0, -20}, {-30, 0}, -60, 60},
  };
  return parts;
}

std::vector<Vector2> RagdollSpawns() {
  std::vector<Vector2> spawns;
  // Four rows of four inside the bowl and two below them; the rest drop in from above.
  for (float y : {-150.0f, -60.0f, 30.0f, 120.0f})
    for (float x : {-165.0f, -55.0f, 55.0f, 165.0f}) spawns.push_back(kBowlCentre + Vector2{x, y});
  for (float x : {-55.0f, 55.0f}) spawns.push_back(kBowlCentre + Vector2{x, -225});
  // 18 places are taken by now; the other 13 are six pairs and a single one 900 above the centre.
  for (int row = 0; static_cast<int>(spawns.size()) < kRagdolls; ++row)
    for (float x : {-60.0f, 60.0f})
      if (static_cast<int>(spawns.size()) < kRagdolls)
        spawns.push_back(kBowlCentre + Vector2{x, 330.0f + 95.0f * row});
  return spawns;
}

std::vector<Vector2> BowlPath() {
  constexpr int kSegments = 64;
  constexpr float kFrom = 120, kTo = 420;  // around the bottom, leaving 60 degrees open at the top
  std::vector<Vector2> path;
  for (int i = 0; i <= kSegments; ++i)
    path.push_back(
        Vector2{kBowlRadius + kBowlWall, 0}.Rotated(kFrom + (kTo - kFrom) * i / kSegments));
  // The inner arc runs backwards so that the outline closes without crossing itself.
  for (int i = kSegments; i >= 0; --i)
    path.push_back(Vector2{kBowlRadius, 0}.Rotated(kFrom + (kTo - kFrom) * i / kSegments));
  return path;
}

float BowlSpin(int step) {
  // The sine starts at 0 right after the fill, so the speed does not jump.
  if (step < kFillSteps) return 0;
  // A two-second rocking period: about 30 degrees each way.
  return 90.0f * std::sin(2 * engine::kPi * (step - kFillSteps) * kStep / 2.0f);
}

}  // namespace bench
