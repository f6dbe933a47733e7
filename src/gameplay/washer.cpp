#include "gameplay/washer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/get_required_component.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace purrkin {

using engine::Vector2;

namespace {
constexpr float kDegToRad = 0.017453292f;
}  // namespace

std::vector<Vector2> WasherCollider::BuildPath() const {
  int n = _numEdges;
  float a = _openingAngle, r = Radius;
  std::vector<Vector2> points(static_cast<size_t>(n + (_top ? 2 : 4)));
  for (int i = 0; i < n; ++i) {
    float step = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    float theta = _top ? (90 - a / 2) + step * a : (90 + a / 2) + step * (360 - a);
    theta *= kDegToRad;
    points[i] = {r * std::cos(theta), r * std::sin(theta)};
  }
  if (_top) {
    float l = r + 25;
    points[n] = {-l, l};
    points[n + 1] = {l, l};
  } else {
    float w = 2 * r;
    points[n] = {w, w};
    points[n + 1] = {w, -w};
    points[n + 2] = {-w, -w};
    points[n + 3] = {-w, w};
  }
  for (Vector2& p : points) p.x *= WasherCollider::kWidthStretch;
  return points;
}

namespace {

float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

// Where the ray from the centre through POINT leaves through CHAIN, as the index of the segment
// plus how far along it: the chain's vertices in order, segment k going from vertex k to k + 1.
float LeaveAlong(Vector2 point, const std::vector<Vector2>& chain) {
  float nearest = std::numeric_limits<float>::infinity(), where = 0;
  for (size_t k = 0; k + 1 < chain.size(); ++k) {
    Vector2 a = chain[k], edge = chain[k + 1] - a;
    float denom = Cross(point, edge);
    if (std::fabs(denom) < 1e-6f) continue;
    float s = Cross(a, edge) / denom, u = Cross(a, point) / denom;
    if (s < 1 - 1e-4f || u < -1e-4f || u > 1 + 1e-4f || s >= nearest) continue;
    nearest = s;
    where = static_cast<float>(k) + std::clamp(u, 0.0f, 1.0f);
  }
  return where;
}

Vector2 PointAlong(const std::vector<Vector2>& chain, float where) {
  size_t k = std::min(static_cast<size_t>(where), chain.size() - 2);
  return chain[k] + (chain[k + 1] - chain[k]) * (where - static_cast<float>(k));
}

}  // namespace

std::vector<std::vector<Vector2>> WasherCollider::BuildPieces() const {
  std::vector<Vector2> path = BuildPath();
  size_t n = static_cast<size_t>(std::max(_numEdges, 0));
  if (n < 2) return {path};
  // The outer chain runs from the bowl outline's last point round the far side back to its
  // first; both ends of the outline lie on it, which closes the end pieces at the opening.
  std::vector<Vector2> chain{path[n - 1]};
  chain.insert(chain.end(), path.begin() + static_cast<long>(n), path.end());
  chain.push_back(path[0]);
  std::vector<float> leave(n);
  leave[0] = static_cast<float>(chain.size() - 1);
  for (size_t i = 1; i + 1 < n; ++i) leave[i] = LeaveAlong(path[i], chain);
  leave[n - 1] = 0;
  std::vector<std::vector<Vector2>> pieces;
  pieces.reserve(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    std::vector<Vector2> piece{path[i], path[i + 1], PointAlong(chain, leave[i + 1])};
    // The chain's corners between the two rays belong to this piece, in order along the chain.
    float from = leave[i + 1], to = leave[i];
    float lo = std::min(from, to), hi = std::max(from, to);
    size_t first = piece.size();
    for (size_t k = 1; k + 1 < chain.size(); ++k)
      if (lo < static_cast<float>(k) && static_cast<float>(k) < hi) piece.push_back(chain[k]);
    if (from > to) std::reverse(piece.begin() + static_cast<long>(first), piece.end());
    piece.push_back(PointAlong(chain, to));
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

bool WasherCollider::InsideBowl(Vector2 world, float margin) const {
  Vector2 o = world - transform().Position().xy();
  float x = o.x / (Radius * kWidthStretch + margin), y = o.y / (Radius + margin);
  return x * x + y * y <= 1;
}

void WasherCollider::OnStart() {
  auto* polygon = gameObject().Get<engine::PolygonCollider>();
  if (!polygon) return;
  // Box2D pairs a body with every shape whose box it overlaps: split as one outline, the bowl
  // becomes a fan of slivers whose boxes reach across it, and every purrkin part touches dozens.
  polygon->SetPaths(BuildPieces());
}

}  // namespace purrkin
