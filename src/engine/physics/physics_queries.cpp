// Ray casts and point queries against the active physics world.

#include <algorithm>

#include "engine/physics/detail/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Longer casts gain nothing and overflow Box2D's tree arithmetic.
constexpr float kMaxCastDistance = 1e6f;

bool OnMask(const Collider2D& c, uint32_t mask) {
  // Layers are bit positions: layer 3 passes mask 8, since 8 >> 3 leaves bit 0 set.
  return ((mask >> c.gameObject().Layer()) & 1u) != 0;
}

}  // namespace

int PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                          std::span<RaycastHit2D> hits) {
  Vector2 dir = direction.Normalized();
  distance = std::min(distance, kMaxCastDistance);
  if (hits.empty() || distance <= 0 || dir.SqrLength() == 0) return 0;
  // Transforms changed since the last step reach Box2D here, or the ray would meet colliders at
  // their old poses.
  SyncTransforms();

  struct Callback final : b2RayCastCallback {
    std::vector<CastHit>* hits;
    uint32_t mask;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      Collider2D* c = ColliderOf(f);
      if (f->IsSensor() || !c || !OnMask(*c, mask)) return -1;  // pass through, go on
      hits->push_back({c, point, normal, fraction});
      // Returning the fraction instead would clip the ray there, and farther hits reported later
      // would be lost.
      return 1;  // every hit along the whole ray
    }
  } callback;
  _castHits.clear();
  callback.hits = &_castHits;
  callback.mask = layerMask;
  b2Vec2 from = ToMetres(origin);
  b2Vec2 to = ToMetres(origin + dir * distance);
  _world.RayCast(&callback, from, to);

  // Box2D reports in no particular order, and a collider of several pieces more than once.
  std::sort(_castHits.begin(), _castHits.end(),
            [](const CastHit& a, const CastHit& b) { return a.fraction < b.fraction; });
  int count = 0;
  for (size_t i = 0; i < _castHits.size() && count < static_cast<int>(hits.size()); ++i) {
    const CastHit& h = _castHits[i];
    bool seen = false;
    // The list is sorted, so a collider's first entry is its nearest: A at 0.2, A at 0.3 and B at
    // 0.5 fill two slots with A and B.
    for (int k = 0; k < count && !seen; ++k) seen = hits[k].collider == h.collider;
    if (seen) continue;
    RaycastHit2D& out = hits[count++];
    out.collider = h.collider;
    out.object = &h.collider->gameObject();
    out.point = ToUnits(h.point);
    out.normal = {h.normal.x, h.normal.y};
    out.fraction = h.fraction;
    // Uses the capped distance, which the fraction refers to: 0.25 of a 2e6 cast is 250000.
    out.distance = h.fraction * distance;
  }
  return count;
}

int PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask, std::span<Collider2D*> results) {
  // The callback stores a match before it checks for room, so at least one slot must exist.
  if (results.empty()) return 0;
  SyncTransforms();
  struct Callback final : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    std::span<Collider2D*> out;
    int count = 0;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      // The tree query matches bounding boxes only, so TestPoint decides; it is false for chains,
      // so edge colliders are never returned.
      if (!c || !OnMask(*c, mask) || !f->TestPoint(p)) return true;
      for (int k = 0; k < count; ++k)
        if (out[k] == c) return true;
      out[count++] = c;
      // False ends the query once the results are full.
      return count < static_cast<int>(out.size());
    }
  } callback;
  callback.p = ToMetres(point);
  callback.mask = layerMask;
  callback.out = results;
  b2AABB box;
  box.lowerBound = callback.p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = callback.p + b2Vec2(b2_linearSlop, b2_linearSlop);
  _world.QueryAABB(&callback, box);
  return callback.count;
}

}  // namespace engine
