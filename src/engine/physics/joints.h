#pragma once
// Joints between a body on this object and another body (or the world when none is given).

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
class RigidBody2D;

// A revolute joint: the anchor (in this object's local units) is pinned to the connected anchor
// (in the connected body's local units). Negate the connected anchor's x to mirror a limb.
class HingeJoint : public Component {
 public:
  ~HingeJoint() override;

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

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void Recreate();
  void* _joint = nullptr;
  PhysicsWorld* _world = nullptr;
  int _index = -1;
  Ref<RigidBody2D> _connected;
  bool _hasConnected = false;  // a body was given, even if it has gone since
  Vector2 _anchor, _connectedAnchor;
  bool _useLimits = false, _enableCollision = false;
  float _lower = 0, _upper = 0;
};

// A mouse joint: pulls the body on this object towards a target in world units with a spring.
// Disabling and enabling it takes hold afresh at the body's place at that moment.
class TargetJoint : public Component {
 public:
  ~TargetJoint() override;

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

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void Recreate();
  void* _joint = nullptr;
  PhysicsWorld* _world = nullptr;
  int _index = -1;
  Vector2 _target, _anchor;
  float _maxForce = 10000, _frequency = 5, _dampingRatio = 0.7f;
};

}  // namespace engine
