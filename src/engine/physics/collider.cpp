#include "engine/physics/collider.h"

#include "engine/base/log.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

b2Fixture* Native(void* fixture) {
  return static_cast<b2Fixture*>(fixture);
}

}  // namespace

Collider2D::~Collider2D() {
  Leave();
  PhysicsWorld::ForgetIgnores(*this);
}

// Pairs set never to collide are kept while disabled, and forgotten when the collider goes.
void Collider2D::OnDestroy() {
  PhysicsComponent::OnDestroy();
  PhysicsWorld::ForgetIgnores(*this);
}

void Collider2D::EnterWorld(PhysicsWorld& world) {
  world.AddCollider(*this);
}

void Collider2D::LeaveWorld(PhysicsWorld& world) {
  world.RemoveCollider(*this);
}

void Collider2D::RebuildIn(PhysicsWorld& world) {
  world.RebuildCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  // Box2D keeps a touching contact as it is when the sensor flag flips, so what is already
  // inside would never enter; fresh fixtures start their contacts over.
  Rebuild();
}

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  Rebuild();
}

void Collider2D::SetFriction(float friction) {
  _friction = friction;
  for (void* f : _fixtures) Native(f)->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
  _bounciness = bounciness;
  for (void* f : _fixtures) Native(f)->SetRestitution(bounciness);
}

void Collider2D::SetDensity(float density) {
  _density = density;
  for (void* f : _fixtures) Native(f)->SetDensity(density);
  if (_attached && _world) {
    PhysicsWorld::BodyOf(*_attached)->ResetMassData();
    _world->ApplyMass(*_attached);
  }
}

RigidBody2D* Collider2D::AttachedBody() const {
  return _attached;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  b2Vec2 p = ToMetres(worldPoint);
  for (void* f : _fixtures)
    if (Native(f)->TestPoint(p)) return true;
  return false;
}

Bounds Collider2D::GetBounds() const {
  // A collider moved by its transform since the last step reports where it is now (the
  // platformer mover places its object directly and measures it again at once).
  if (_world) _world->SyncCollider(const_cast<Collider2D&>(*this));
  if (_fixtures.empty()) {
    Vector2 p = transform().Position().xy();
    return {p, p};
  }
  b2AABB box;
  box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  for (void* fp : _fixtures) {
    b2Fixture* f = Native(fp);
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
      // Box2D pads polygons with a thin skin; the bounds are those of the shape as given.
      auto* poly = static_cast<const b2PolygonShape*>(shape);
      float extra = std::max(0.0f, poly->m_radius - b2_polygonRadius);
      for (int32 i = 0; i < poly->m_count; ++i) {
        b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
        box.lowerBound = b2Min(box.lowerBound, v - b2Vec2(extra, extra));
        box.upperBound = b2Max(box.upperBound, v + b2Vec2(extra, extra));
      }
    } else {
      for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        b2AABB part;
        shape->ComputeAABB(&part, xf, child);
        box.Combine(part);
      }
    }
  }
  return {ToUnits(box.lowerBound), ToUnits(box.upperBound)};
}

void CircleCollider::SetRadius(float radius) {
  _radius = radius;
  Rebuild();
}

void BoxCollider::SetSize(Vector2 size) {
  _size = size;
  Rebuild();
}

void BoxCollider::SetEdgeRadius(float r) {
  _edgeRadius = r;
  Rebuild();
}

void PolygonCollider::SetPathCount(int count) {
  _paths.resize(static_cast<size_t>(std::max(count, 0)));
  Rebuild();
}

void PolygonCollider::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) {
    Log::Error("Path index {0} is out of range for {1}", index, gameObject().Name());
    return;
  }
  if (index >= PathCount()) _paths.resize(static_cast<size_t>(index) + 1);
  _paths[static_cast<size_t>(index)] = std::move(points);
  Rebuild();
}

void PolygonCollider::SetPaths(std::vector<std::vector<Vector2>> paths) {
  _paths = std::move(paths);
  Rebuild();
}

void EdgeCollider::SetPoints(std::vector<Vector2> points, bool loop) {
  _points = std::move(points);
  _loop = loop;
  Rebuild();
}

}  // namespace engine
