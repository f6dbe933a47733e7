#pragma once
// Colliders belong to the nearest RigidBody2D up the hierarchy (themselves included), or to a
// static body of their own when there is none. Shapes are given in the object's local units and
// follow its scale. Trigger, enabled, layer and activation changes take effect at once.

#include <vector>

#include "engine/base/math.h"
#include "engine/physics/physics_component.h"
#include "engine/scene/transform.h"

namespace engine {

class PhysicsWorld;
class RigidBody2D;

class Collider2D : public PhysicsComponent {
 public:
  ~Collider2D() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  Vector2 Offset() const { return _offset; }
  void SetOffset(Vector2 offset);
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);
  float Density() const { return _density; }
  void SetDensity(float density);

  // The body this collider is attached to, or nullptr for one of its own.
  RigidBody2D* AttachedBody() const;
  bool OverlapPoint(Vector2 worldPoint) const;
  // World-space bounds; empty (min == max == position) when not in the simulation.
  Bounds GetBounds() const;

  // For the physics module.
  const std::vector<void*>& NativeFixtures() const { return _fixtures; }

 protected:
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void EnterWorld(PhysicsWorld& world) override;
  void LeaveWorld(PhysicsWorld& world) override;
  void RebuildIn(PhysicsWorld& world) override;
  std::vector<void*> _fixtures;
  void* _ownBody = nullptr;  // static body when no RigidBody2D is found
  RigidBody2D* _attached = nullptr;
  Vector2 _offset;
  float _friction = 0.4f, _bounciness = 0, _density = 1;
  bool _isTrigger = false;
  int _builtLayer = -1;
  Affine2D _builtShape;               // shape points to body space, as built
  uint64_t _syncedVersion = 0;        // of this object's transform, when last checked
  std::vector<Collider2D*> _ignored;  // pairs that never collide
};

class CircleCollider : public Collider2D {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  float _radius = 0.5f;
};

class BoxCollider : public Collider2D {
 public:
  Vector2 Size() const { return _size; }
  void SetSize(Vector2 size);
  float EdgeRadius() const { return _edgeRadius; }
  void SetEdgeRadius(float r);

 private:
  Vector2 _size{1, 1};
  float _edgeRadius = 0;
};

// Closed paths of points in local units. A concave or long path (the washer wall) is split into
// convex pieces inside. A path wound either way is accepted.
class PolygonCollider : public Collider2D {
 public:
  int PathCount() const { return static_cast<int>(_paths.size()); }
  const std::vector<Vector2>& GetPath(int index) const { return _paths.at(index); }
  void SetPathCount(int count);
  void SetPath(int index, std::vector<Vector2> points);
  // Every path at once, with one rebuild of the shapes.
  void SetPaths(std::vector<std::vector<Vector2>> paths);

 private:
  std::vector<std::vector<Vector2>> _paths;
};

// An open or closed chain of edges in local units: solid on one side only for a loop, so wind it
// so that its solid side faces the bodies it must hold.
class EdgeCollider : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return _points; }
  void SetPoints(std::vector<Vector2> points, bool loop = false);
  bool Loop() const { return _loop; }

 private:
  std::vector<Vector2> _points;
  bool _loop = false;
};

}  // namespace engine
