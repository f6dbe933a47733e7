#pragma once
// Splitting a simple polygon into convex pieces that Box2D can take (at most 8 vertices each).
// Plain geometry, no Box2D: the physics module, its tests and the bare benchmark share it.

#include <span>
#include <vector>

#include "engine/base/math.h"

namespace engine::detail {

// Twice the signed area: positive for a counter-clockwise path.
float SignedArea2(std::span<const Vector2> path);

// Drops repeated points (closer than `weld`) and points on a straight line, keeping the path
// closed; the result is counter-clockwise. Fewer than three points left means no area.
std::vector<Vector2> CleanPath(const std::vector<Vector2>& path, float weld);
// The same into `out`, whose storage is kept for the next path.
void CleanPath(const std::vector<Vector2>& path, float weld, std::vector<Vector2>& out);

bool IsConvex(const std::vector<Vector2>& ccwPath);

// Ear-clips the path into triangles, then merges neighbours while the union stays convex and
// has at most maxVertices corners. Accepts either winding; every piece is counter-clockwise.
// A self-crossing path still yields pieces, though they may not cover it exactly.
std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& path,
                                                  int maxVertices = 8, float weld = 0.5f);

}  // namespace engine::detail
