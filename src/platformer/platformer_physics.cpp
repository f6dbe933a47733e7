#include "platformer/platformer_physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>

#include "core/get_required_component.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "platformer/collidables.h"

namespace Vantrel {
namespace {

using engine::RaycastHit2D;
using engine::Vector2;

// The smallest positive float: keeps a slope probe positive even when its height is 0.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
// Box2D's ray cast misses a surface that the ray starts exactly on or a hair behind, which is
// where a mover stands after landing (rounding decides which). Each ray starts this far back
// inside the mover and its hits are measured from the edge again, nearer ones counting as 0.
constexpr float kRaySkin = 0.05f;
// Rounding room when a climb's rise is compared with the steepness allowed.
constexpr float kSlopeSlack = 1e-3f;

const auto kByDistance = [](const RaycastHit2D& a, const RaycastHit2D& b) {
  return a.distance < b.distance;
};

// Hit lists for nested queries: a pushed object's own query runs while its pusher still walks
// its list, so each nesting level has a list of its own. The outermost is
// _raycastHitsForMovement; deeper ones are made on first need and kept.
std::vector<std::unique_ptr<std::vector<RaycastHit2D>>>& NestedLists() {
  static std::vector<std::unique_ptr<std::vector<RaycastHit2D>>> lists;
  return lists;
}
int gDepth = 0;

std::vector<RaycastHit2D>& ListForDepth(int depth, std::vector<RaycastHit2D>& outermost) {
  if (depth == 0) return outermost;
  auto& lists = NestedLists();
  while (static_cast<int>(lists.size()) < depth)
    lists.push_back(std::make_unique<std::vector<RaycastHit2D>>());
  return *lists[depth - 1];
}

struct DepthScope {
  DepthScope() { ++gDepth; }
  ~DepthScope() { --gDepth; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;
};

float Sign(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}

}  // namespace

std::array<RaycastHit2D, PlatformerPhysics::kMaxRaycastHits> PlatformerPhysics::_raycastHits;
std::vector<RaycastHit2D> PlatformerPhysics::_raycastHitsForMovement;
std::vector<std::pair<engine::GameObject*, RaycastHit2D>> PlatformerPhysics::_uniqueHits;

void PlatformerPhysics::ConstructPlatformerMovement() {
  _collider = GetRequiredComponent<engine::Collider2D>(*this);
}

void PlatformerPhysics::OnCreate() {
  ConstructPlatformerMovement();
}

ICollidable& PlatformerPhysics::CollidableOf(engine::GameObject& object) {
  if (auto* own = object.Get<ICollidable>()) return *own;
  return DefaultCollidable::Get();
}

const std::vector<Vector2>& PlatformerPhysics::RaycastOrigins(const engine::Bounds& bounds,
                                                              Direction4 direction) {
  static std::vector<Vector2> origins;
  origins.clear();
  const Vector2 min = bounds.min, max = bounds.max, size = bounds.Size();
  const float m = _raycastMargin;
  Vector2 first, last;
  float length = 0;
  switch (direction) {
    case Direction4::Down:
      first = {min.x + m, min.y}, last = {max.x - m, min.y}, length = size.x;
      break;
    case Direction4::Up:
      first = {min.x + m, max.y}, last = {max.x - m, max.y}, length = size.x;
      break;
    case Direction4::Left:
      first = {min.x, min.y + m}, last = {min.x, max.y - m}, length = size.y;
      break;
    case Direction4::Right:
      first = {max.x, min.y + m}, last = {max.x, max.y - m}, length = size.y;
      break;
    default:
      engine::Log::Error("Unhandled enum value: {0}", static_cast<int>(direction));
      return origins;
  }
  int n = static_cast<int>(std::ceil(length / MinRaycastResolution)) + 1;
  // A point-sized collider still probes along its one point.
  if (n < 2) {
    origins.push_back(first);
    return origins;
  }
  for (int i = 0; i < n; ++i)
    origins.push_back(first + (last - first) * (static_cast<float>(i) / (n - 1)));
  return origins;
}

void PlatformerPhysics::RaycastHitsForMovement(std::vector<RaycastHit2D>& results,
                                               Direction4 direction, float distance,
                                               bool sortByDistance) {
  if (distance == 0) return;
  if (distance < 0) {
    engine::Log::Warning("RaycastHitsForMovement with negative distance {0}; inverting...",
                         distance);
    direction = Direction4Extensions::Opposite(direction);
    distance = -distance;
  }
  _uniqueHits.clear();
  if (!_collider) return;
  const Vector2 unit = Direction4Extensions::ToVector2(direction, 1);
  engine::GameObject* self = &gameObject();
  for (Vector2 origin : RaycastOrigins(_collider->GetBounds(), direction)) {
    int count = engine::Physics::Raycast(origin - unit * kRaySkin, unit, distance + kRaySkin,
                                         CollisionMask, std::span(_raycastHits));
    if (DrawDebugRays && DebugLineDrawer) DebugLineDrawer(origin, origin + unit * distance);
    for (int i = 0; i < count; ++i) {
      RaycastHit2D& hit = _raycastHits[i];
      if (hit.object == self) continue;
      hit.distance = std::max(0.0f, hit.distance - kRaySkin);
      auto stored = std::find_if(_uniqueHits.begin(), _uniqueHits.end(),
                                 [&](const auto& entry) { return entry.first == hit.object; });
      if (stored == _uniqueHits.end())
        _uniqueHits.emplace_back(hit.object, hit);
      else if (stored->second.distance > hit.distance)
        stored->second = hit;
    }
  }
  for (const auto& entry : _uniqueHits) results.push_back(entry.second);
  if (sortByDistance) std::sort(results.begin(), results.end(), kByDistance);
}

namespace {

// A negative distance is the caller's slip: warn, and move the other way instead.
void InvertIfNegative(Direction4& direction, float& distance, std::string_view warning) {
  if (distance >= 0) return;
  engine::Log::Warning(warning, distance);
  direction = Direction4Extensions::Opposite(direction);
  distance = -distance;
}

}  // namespace

float PlatformerPhysics::AllowedMove(Direction4 direction, float distance) {
  if (distance == 0) return 0;
  InvertIfNegative(direction, distance, "AllowedMove with negative distance {0}; inverting...");
  std::vector<RaycastHit2D>& hits = ListForDepth(gDepth, _raycastHitsForMovement);
  DepthScope nested;
  hits.clear();
  RaycastHitsForMovement(hits, direction, distance, true);
  float d = distance;
  for (const RaycastHit2D& h : hits) {
    if (d <= h.distance) break;
    float c = std::max(0.0f, d - h.distance);
    float a = CollidableOf(*h.object).AllowedMovementInto(gameObject(), direction, c);
    if (h.distance + a < d) d = h.distance + a;
  }
  return d;
}

void PlatformerPhysics::ForceMove(Direction4 direction, float distance) {
  if (distance == 0) return;
  InvertIfNegative(direction, distance, "Move with negative distance {0}; inverting...");
  std::vector<RaycastHit2D>& hits = ListForDepth(gDepth, _raycastHitsForMovement);
  DepthScope nested;
  hits.clear();
  RaycastHitsForMovement(hits, direction, distance, true);
  for (const RaycastHit2D& h : hits)
    CollidableOf(*h.object).MovementInto(gameObject(), direction,
                                         std::max(0.0f, distance - h.distance));
  engine::Vector3 p = transform().Position();
  Vector2 step = Direction4Extensions::ToVector2(direction, distance);
  transform().SetPosition(engine::Vector3(p.x + step.x, p.y + step.y, p.z));
}

float PlatformerPhysics::TryMove(Direction4 direction, float distance) {
  if (distance == 0) return 0;
  if (distance < 0) {
    engine::Log::Warning("TryMove with negative distance {0}; inverting...", distance);
    direction = Direction4Extensions::Opposite(direction);
    distance = -distance;
  }
  float a = AllowedMove(direction, distance);
  ForceMove(direction, a);
  if (Direction4Extensions::IsVertical(direction) || _slopeTolerance <= 0) return a;

  float r = distance - a;
  if (r > 0) {
    // Blocked: rise by what the slope allows, go on, and settle onto what is there.
    // A climb that rises more than the tolerance allows over the ground it then covered is a
    // steeper slope (or a wall) and is undone too: otherwise any slope short of vertical would
    // be climbed, only more slowly.
    engine::Vector3 before = transform().Position();
    float u = AllowedMove(Direction4::Up, r * _slopeTolerance + kEpsilon);
    ForceMove(Direction4::Up, u);
    float h = AllowedMove(direction, r);
    ForceMove(direction, h);
    float g = AllowedMove(Direction4::Down, u);
    if (g < u && u - g <= h * _slopeTolerance + kSlopeSlack)
      ForceMove(Direction4::Down, g);
    else
      transform().SetPosition(before);
  } else {
    // Unblocked: follow a slope down when there is ground within reach.
    float q = distance * _slopeTolerance + kEpsilon;
    float g = AllowedMove(Direction4::Down, q);
    if (g < q) ForceMove(Direction4::Down, g);
  }
  return a;
}

engine::Vector2 PlatformerPhysics::TryMove(engine::Vector2 delta) {
  float x = TryMoveX(delta.x);
  float y = TryMoveY(delta.y);
  return {x, y};
}

engine::Vector2 PlatformerPhysics::TryMoveTo(engine::Vector2 position) {
  return TryMove(position - transform().Position().xy());
}

float PlatformerPhysics::TryMoveX(float delta) {
  return TryMove(delta >= 0 ? Direction4::Right : Direction4::Left, std::fabs(delta)) * Sign(delta);
}

float PlatformerPhysics::TryMoveY(float delta) {
  return TryMove(delta >= 0 ? Direction4::Up : Direction4::Down, std::fabs(delta)) * Sign(delta);
}

bool PlatformerPhysics::CanMoveInDirection(Direction4 direction) {
  return AllowedMove(direction, 0.02f) > 0.01f;
}

bool PlatformerPhysics::IsGrounded() {
  return !(AllowedMove(Direction4::Down, 0.02f) > 0.01f);
}

}  // namespace Vantrel
