/*
 * Setters store a value in the component first, then carry it to Box2D by one of two routes.
 * Anchors, the connected body and the collision flag go through Rebuild, for which RebuildIn has
 * the world recreate the joint. Limits, target, force and spring are written to the live joint, or
 * only stored while NativeJoint is null.
 */
#include "engine/physics/joints.h"

#include "engine/base/log.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

// Leave runs here because LeaveWorld no longer resolves to this class once the base destructor has
// begun.
Joint2D::~Joint2D() {
  Leave();
}

void Joint2D::EnterWorld(PhysicsWorld& world) {
  world.AddJoint(*this);
}

void Joint2D::LeaveWorld(PhysicsWorld& world) {
  world.RemoveJoint(*this);
}

void Joint2D::RebuildIn(PhysicsWorld& world) {
  world.RecreateJoint(*this);
}

bool HingeJoint::CreateIn(PhysicsWorld& world) {
  return world.TryCreate(*this);
}

void HingeJoint::SetConnectedBody(RigidBody2D* body) {
  _connected = body;
  // Tells a joint meant for the world from one whose body has gone, since the reference alone
  // reads null in both cases.
  _hasConnected = body != nullptr;
  Rebuild();
}

void HingeJoint::SetAnchor(Vector2 anchor) {
  _anchor = anchor;
  Rebuild();
}

void HingeJoint::SetConnectedAnchor(Vector2 anchor) {
  _connectedAnchor = anchor;
  Rebuild();
}

// Limits change on the live joint so that they stay relative to the angle it started at.
void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
  _useLimits = true;
  // Box2D asserts that lower is not above upper, so SetLimits(30, -10) is stored as -10 and 30.
  _lower = std::min(lowerDegrees, upperDegrees);
  _upper = std::max(lowerDegrees, upperDegrees);
  if (auto* joint = static_cast<b2RevoluteJoint*>(NativeJoint())) {
    joint->SetLimits(_lower * kDeg2Rad, _upper * kDeg2Rad);
    joint->EnableLimit(true);
  }
}

void HingeJoint::DisableLimits() {
  _useLimits = false;
  if (auto* joint = static_cast<b2RevoluteJoint*>(NativeJoint())) joint->EnableLimit(false);
}

void HingeJoint::SetEnableCollision(bool enable) {
  if (_enableCollision == enable) return;
  _enableCollision = enable;
  Rebuild();
}

bool TargetJoint::CreateIn(PhysicsWorld& world) {
  return world.TryCreate(*this);
}

void TargetJoint::SetTarget(Vector2 target) {
  // Box2D asserts on a non-finite target; the joint keeps the one it had.
  if (!IsFinite(target)) {
    Log::Error("Target joint of {0} refused a non-finite target", gameObject().Name());
    return;
  }
  _target = target;
  if (auto* joint = static_cast<b2MouseJoint*>(NativeJoint())) joint->SetTarget(ToMetres(target));
}

void TargetJoint::SetAnchor(Vector2 anchor) {
  _anchor = anchor;
  Rebuild();
}

void TargetJoint::SetMaxForce(float force) {
  // A negative force becomes 0; a force of 10000 reaches Box2D as 10000 * 0.01 = 100 newtons.
  _maxForce = std::max(force, 0.0f);
  if (auto* joint = static_cast<b2MouseJoint*>(NativeJoint()))
    joint->SetMaxForce(_maxForce * kMetresPerUnit);
}

namespace {

// The spring changes in place, so a body that is being held stays held.
void Retune(void* native, float hertz, float ratio) {
  auto* joint = static_cast<b2MouseJoint*>(native);
  if (!joint) return;
  float stiffness = 0, damping = 0;
  // Both values depend on the masses the bodies have at this moment, and a frequency of 0 makes
  // both zero.
  b2LinearStiffness(stiffness, damping, hertz, ratio, joint->GetBodyA(), joint->GetBodyB());
  joint->SetStiffness(stiffness);
  joint->SetDamping(damping);
}

}  // namespace

void TargetJoint::SetFrequency(float hertz) {
  _frequency = std::max(hertz, 0.0f);
  Retune(NativeJoint(), _frequency, _dampingRatio);
}

void TargetJoint::SetDampingRatio(float ratio) {
  _dampingRatio = std::max(ratio, 0.0f);
  Retune(NativeJoint(), _frequency, _dampingRatio);
}

}  // namespace engine
