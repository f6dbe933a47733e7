#pragma once
// A Box2D body behind an engine component. World units are large (the washer's radius is 300);
// inside, 100 units are one metre so Box2D works in its sweet spot. Callers never see metres.
// The body and the object's Transform stay in step both ways: setting the transform moves the
// body; each physics step writes the body's pose back.

#include <vector>

#include "engine/base/math.h"
#include "engine/physics/physics_component.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class BodyType : int { Static = 0, Kinematic = 1, Dynamic = 2 };

class RigidBody2D : public PhysicsComponent {
 public:
  RigidBody2D();
  ~RigidBody2D() override;

  BodyType Type() const { return _type; }
  void SetType(BodyType type);

  Vector2 Position() const;
  float Rotation() const;  // degrees
  void SetPosition(Vector2 p);
  void SetRotation(float degrees);
  Vector2 Velocity() const;
  void SetVelocity(Vector2 v);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  // A force in world units (mass * units / s^2) applied continuously through the next step.
  void AddForce(Vector2 force);
  void AddTorque(float torque);
  // Moves a body (usually kinematic) to p at the next physics step, carrying what it touches.
  void MovePosition(Vector2 p);

  float Mass() const;
  void SetMass(float mass);
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  float LinearDrag() const { return _linearDrag; }
  void SetLinearDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool FixedRotation() const { return _fixedRotation; }
  void SetFixedRotation(bool fixed);
  bool Simulated() const { return _simulated; }
  void SetSimulated(bool simulated);
  bool IsBullet() const { return _bullet; }
  void SetBullet(bool bullet);

  // The engine side of the body (opaque; for the physics module).
  void* NativeBody() const { return _body; }

 private:
  friend class PhysicsWorld;
  void EnterWorld(PhysicsWorld& world) override;
  void LeaveWorld(PhysicsWorld& world) override;
  void* _body = nullptr;
  std::vector<Collider2D*> _colliders;  // attached to this body
  Vector2 _velocity;                    // kept while the body is out of the simulation
  float _angularVelocity = 0;
  bool _wasAwake = false;
  bool _moving = false;  // a kinematic move is under way this step
  BodyType _type = BodyType::Dynamic;
  float _mass = 1;
  bool _massSet = false;
  float _gravityScale = 1, _linearDrag = 0, _angularDrag = 0.05f;
  bool _fixedRotation = false, _simulated = true, _bullet = false;
  bool _hasMoveTarget = false;
  Vector2 _moveTarget;
  uint64_t _syncedVersion = 0;
  // A dynamic body under a kinematic one in the hierarchy rides on it: it takes on each change of
  // the carrier's velocity, so it moves with its parent without being re-placed. `_carried` is
  // the carrier's velocity that it holds now, in metres a second. A velocity set on it is taken
  // as its motion against the carrier from the next step on.
  RigidBody2D* _carrier = nullptr;
  Vector2 _carried;
  // Of its solid shapes, in metres: the smallest half-thickness, and the farthest point from the
  // centre of mass. A step that moves no body by half its half-thickness needs no sweeps.
  float _minExtent = 0, _maxExtent = 0;
};

}  // namespace engine
