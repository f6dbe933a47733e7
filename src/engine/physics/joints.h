#pragma once
// Joints between a body on this object and another body (or the world when none is given).

#include "engine/base/math.h"
#include "engine/physics/physics_component.h"

namespace engine {

class PhysicsWorld;
class RigidBody2D;

// What the joints share: a Box2D joint made once the bodies it needs are in the simulation (and
// made again when they come back), and made afresh when a setting fixed at creation changes.
class Joint2D : public PhysicsComponent {
 public:
  ~Joint2D() override;

 protected:
  // The live Box2D joint, for settings that change in place; nullptr while there is none.
  void* NativeJoint() const { return _joint; }

 private:
  friend class PhysicsWorld;
  void EnterWorld(PhysicsWorld& world) final;
  void LeaveWorld(PhysicsWorld& world) final;
  void RebuildIn(PhysicsWorld& world) final;
  // Makes this kind's Box2D joint; false while a body it needs is missing.
  virtual bool CreateIn(PhysicsWorld& world) = 0;
  void* _joint = nullptr;
};

// A revolute joint: the anchor (in this object's local units) is pinned to the connected anchor
// (in the connected body's local units). Negate the connected anchor's x to mirror a limb.
class HingeJoint : public Joint2D {
 public:
  RigidBody2D* ConnectedBody() const { return _connected.Get(); }
  void SetConnectedBody(RigidBody2D* body);
  Vector2 Anchor() const { return _anchor; }
  void SetAnchor(Vector2 anchor);
  Vector2 ConnectedAnchor() const { return _connectedAnchor; }
  void SetConnectedAnchor(Vector2 anchor);
  // Limits in degrees relative to the starting angle; off by default.
  void SetLimits(float lowerDegrees, float upperDegrees);
  void DisableLimits();
  bool EnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);

 private:
  friend class PhysicsWorld;
  bool CreateIn(PhysicsWorld& world) override;
  Ref<RigidBody2D> _connected;
  bool _hasConnected = false;  // a body was given, even if it has gone since
  Vector2 _anchor, _connectedAnchor;
  bool _useLimits = false, _enableCollision = false;
  float _lower = 0, _upper = 0;
};

// A mouse joint: pulls the body on this object towards a target in world units with a spring.
// Disabling and enabling it takes hold afresh at the body's place at that moment.
class TargetJoint : public Joint2D {
 public:
  Vector2 Target() const { return _target; }
  void SetTarget(Vector2 target);
  // Where on the body it holds, in local units.
  Vector2 Anchor() const { return _anchor; }
  void SetAnchor(Vector2 anchor);
  // The largest force in world units (mass * units / s^2).
  float MaxForce() const { return _maxForce; }
  void SetMaxForce(float force);
  float Frequency() const { return _frequency; }
  void SetFrequency(float hertz);
  float DampingRatio() const { return _dampingRatio; }
  void SetDampingRatio(float ratio);

 private:
  friend class PhysicsWorld;
  bool CreateIn(PhysicsWorld& world) override;
  Vector2 _target, _anchor;
  float _maxForce = 10000, _frequency = 5, _dampingRatio = 0.7f;
};

}  // namespace engine
