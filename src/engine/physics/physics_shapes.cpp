// Turning collider shapes (local units, following the object's scale) into Box2D fixtures in
// metres on their body.

#include <algorithm>
#include <array>
#include <span>

#include "engine/physics/detail/physics_world.h"
#include "engine/physics/detail/polygon_decomposition.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Points closer than this (world units) are one point; Box2D itself welds at a quarter unit.
constexpr float kWeld = 0.5f;
// Smallest piece worth a fixture, in square world units.
constexpr float kMinArea2 = 0.5f;

float LargestScale(const Affine2D& m) {
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

// A convex, counter-clockwise piece of at most eight points that Box2D takes as it is.
bool SetPolygon(b2PolygonShape& shape, std::span<const Vector2> piece) {
  if (piece.size() < 3 || piece.size() > b2_maxPolygonVertices) return false;
  if (detail::SignedArea2(piece) < kMinArea2) return false;
  b2Vec2 points[b2_maxPolygonVertices];
  for (size_t i = 0; i < piece.size(); ++i) points[i] = ToMetres(piece[i]);
  shape.Set(points, static_cast<int32>(piece.size()));
  return true;
}

}  // namespace

void PhysicsWorld::CreateShapes(Collider2D& c, b2Body* body, const Affine2D& toBody) {
  b2FixtureDef def;
  def.density = c._density;
  def.friction = c._friction;
  def.restitution = c._bounciness;
  def.isSensor = c._isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    c._fixtures.push_back(body->CreateFixture(&def));
  };
  bool mirrored = toBody.Determinant() < 0;

  if (auto* circle = dynamic_cast<CircleCollider*>(&c)) {
    b2CircleShape shape;
    shape.m_p = ToMetres(toBody.Apply(c._offset));
    shape.m_radius = std::max(circle->Radius() * LargestScale(toBody), kWeld) * kMetresPerUnit;
    add(shape);
  } else if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
    Vector2 h = box->Size() * 0.5f, o = c._offset;
    std::array<Vector2, 4> corners{
        toBody.Apply(o + Vector2{-h.x, -h.y}), toBody.Apply(o + Vector2{h.x, -h.y}),
        toBody.Apply(o + Vector2{h.x, h.y}), toBody.Apply(o + Vector2{-h.x, h.y})};
    if (mirrored) std::reverse(corners.begin(), corners.end());
    b2PolygonShape shape;
    if (SetPolygon(shape, corners)) {
      float edge = box->EdgeRadius() * LargestScale(toBody) * kMetresPerUnit;
      shape.m_radius = std::max(shape.m_radius, edge);
      add(shape);
    }
  } else if (auto* polygon = dynamic_cast<PolygonCollider*>(&c)) {
    for (int i = 0; i < polygon->PathCount(); ++i) {
      const std::vector<Vector2>& path = polygon->GetPath(i);
      // A small convex path (a limb, a torso) is one piece: cleaned in buffers kept from the
      // last build, so that a body coming back into the simulation allocates nothing.
      std::vector<Vector2>& points = _shapePoints;
      points.clear();
      for (Vector2 p : path) points.push_back(toBody.Apply(p + c._offset));
      detail::CleanPath(points, kWeld, _shapeClean);
      if (_shapeClean.empty()) continue;
      if (_shapeClean.size() <= b2_maxPolygonVertices && detail::IsConvex(_shapeClean)) {
        b2PolygonShape shape;
        if (SetPolygon(shape, _shapeClean)) add(shape);
        continue;
      }
      for (const auto& piece : detail::DecomposeConvex(points, b2_maxPolygonVertices, kWeld)) {
        b2PolygonShape shape;
        if (SetPolygon(shape, piece)) add(shape);
      }
    }
  } else if (auto* edge = dynamic_cast<EdgeCollider*>(&c)) {
    std::vector<b2Vec2> points;
    points.reserve(edge->Points().size());
    for (Vector2 p : edge->Points()) {
      b2Vec2 m = ToMetres(toBody.Apply(p + c._offset));
      if (points.empty() || b2DistanceSquared(m, points.back()) > b2_linearSlop * b2_linearSlop)
        points.push_back(m);
    }
    if (edge->Loop())
      while (points.size() > 1 &&
             b2DistanceSquared(points.front(), points.back()) <= b2_linearSlop * b2_linearSlop)
        points.pop_back();
    // A mirror turns the solid side over; keep it where the path says.
    if (mirrored) std::reverse(points.begin(), points.end());
    b2ChainShape shape;
    int32 n = static_cast<int32>(points.size());
    if (edge->Loop() && n >= 3) {
      shape.CreateLoop(points.data(), n);
      add(shape);
    } else if (n >= 2) {
      b2Vec2 before = points[0] + (points[0] - points[1]);
      b2Vec2 after = points[n - 1] + (points[n - 1] - points[n - 2]);
      shape.CreateChain(points.data(), n, before, after);
      add(shape);
    }
  }
}

}  // namespace engine
