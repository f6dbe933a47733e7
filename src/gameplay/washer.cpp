#include "gameplay/washer.h"

#include <cmath>

#include "core/get_required_component.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace purrkin {

using engine::Vector2;

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kWidthStretch = 1.1f;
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
  for (Vector2& p : points) p.x *= kWidthStretch;
  return points;
}

bool WasherCollider::InsideBowl(Vector2 world, float margin) const {
  Vector2 o = world - transform().Position().xy();
  float x = o.x / (Radius * kWidthStretch + margin), y = o.y / (Radius + margin);
  return x * x + y * y <= 1;
}

void WasherCollider::OnStart() {
  auto* polygon = gameObject().Get<engine::PolygonCollider>();
  if (!polygon) return;
  if (polygon->PathCount() < 1) polygon->SetPathCount(1);
  polygon->SetPath(0, BuildPath());
}

}  // namespace purrkin
