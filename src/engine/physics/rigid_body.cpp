/*
 * Keeps a body's settings in plain fields and mirrors them into a Box2D body while one exists.
 * Most setters store the value and then pass it on if `_body` is set, so they also work outside a
 * world. Pose changes go through the transform and PhysicsWorld's SyncBody, while velocity and
 * mass are read from the native body when there is one. Units and degrees are converted at this
 * boundary.
 */
#include "engine/physics/rigid_body.h"

#include "engine/base/log.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

b2Body* Native(void* body) {
  return static_cast<b2Body*>(body);
}

}  // namespace

RigidBody2D::RigidBody2D() = default;

// Must happen in this destructor: once it ends, a virtual call no longer reaches this class's
// LeaveWorld.
RigidBody2D::~RigidBody2D() {
  Leave();
}

void RigidBody2D::EnterWorld(PhysicsWorld& world) {
  world.AddBody(*this);
}

void RigidBody2D::LeaveWorld(PhysicsWorld& world) {
  world.RemoveBody(*this, false);
}

void RigidBody2D::SetType(BodyType type) {
  _type = type;
  if (!_body) return;
  b2BodyType native = type == BodyType::Static      ? b2_staticBody
                      : type == BodyType::Kinematic ? b2_kinematicBody
                                                    : b2_dynamicBody;
  Native(_body)->SetType(native);
  // Box2D recomputes the mass from the fixtures when the type changes, so ApplyMass has to follow
  // SetType.
  _world->ApplyMass(*this);
  _world->ForgetCarriers();
}

// Until the next step the transform is ahead of the body when it was moved from outside.
Vector2 RigidBody2D::Position() const {
  if (_body && transform().Version() == _syncedVersion)
    return ToUnits(Native(_body)->GetPosition());
  return transform().Position().xy();
}

// Chooses its source as Position() does. Box2D works in radians, so pi/2 comes back as 90.
float RigidBody2D::Rotation() const {
  if (_body && transform().Version() == _syncedVersion) return Native(_body)->GetAngle() * kRad2Deg;
  return transform().Rotation();
}

namespace {

// Box2D asserts on a non-finite value; the body refuses it and keeps what it had.
bool Refused(bool finite, const GameObject& owner, const char* what) {
  // True tells the caller to return before it touches a field, the transform or the body.
  if (finite) return false;
  Log::Error("Rigid body of {0} refused a non-finite {1}", owner.Name(), what);
  return true;
}

}  // namespace

void RigidBody2D::SetPosition(Vector2 p) {
  if (Refused(IsFinite(p), gameObject(), "position")) return;
  transform().SetPosition(p);
  // The transform is written first because the sync takes the pose from it.
  if (_world) _world->SyncBody(*this);
}

void RigidBody2D::SetRotation(float degrees) {
  if (Refused(std::isfinite(degrees), gameObject(), "rotation")) return;
  transform().SetRotation(degrees);
  if (_world) _world->SyncBody(*this);
}

Vector2 RigidBody2D::Velocity() const {
  return _body ? ToUnits(Native(_body)->GetLinearVelocity()) : _velocity;
}

void RigidBody2D::SetVelocity(Vector2 v) {
  if (Refused(IsFinite(v), gameObject(), "velocity")) return;
  _velocity = v;
  // At 100 units to the metre, 300 units a second becomes 3 metres a second.
  if (_body) Native(_body)->SetLinearVelocity(ToMetres(v));
  // A rider's set velocity is its motion against its carrier: the next step adds the carrier's.
  _carried = {};
}

float RigidBody2D::AngularVelocity() const {
  return _body ? Native(_body)->GetAngularVelocity() * kRad2Deg : _angularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
  if (Refused(std::isfinite(degreesPerSecond), gameObject(), "angular velocity")) return;
  _angularVelocity = degreesPerSecond;
  if (_body) Native(_body)->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void RigidBody2D::AddForce(Vector2 force) {
  if (Refused(IsFinite(force), gameObject(), "force")) return;
  // The last argument wakes a sleeping body, which would otherwise ignore the force. Without a
  // body the force is dropped, not stored.
  if (_body) Native(_body)->ApplyForceToCenter(ToMetres(force), true);
}

void RigidBody2D::AddTorque(float torque) {
  if (Refused(std::isfinite(torque), gameObject(), "torque")) return;
  // Torque is force times length: two unit conversions.
  if (_body) Native(_body)->ApplyTorque(torque * kMetresPerUnit * kMetresPerUnit, true);
}

void RigidBody2D::MovePosition(Vector2 p) {
  if (Refused(IsFinite(p), gameObject(), "position")) return;
  if (!_body) {
    transform().SetPosition(p);
    return;
  }
  // Only records the target; a second call before the step replaces the first.
  _hasMoveTarget = true;
  _moveTarget = p;
}

// Box2D reports 0 for static and kinematic bodies, whatever SetMass was given.
float RigidBody2D::Mass() const {
  return _body ? Native(_body)->GetMass() : _mass;
}

void RigidBody2D::SetMass(float mass) {
  if (mass <= 0) {
    Log::Error("Mass {0} of {1} must be above zero", mass, gameObject().Name());
    return;
  }
  _mass = mass;
  _massSet = true;
  if (_world) _world->ApplyMass(*this);
}

void RigidBody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (_body) Native(_body)->SetGravityScale(scale);
}

void RigidBody2D::SetLinearDrag(float drag) {
  _linearDrag = drag;
  if (_body) Native(_body)->SetLinearDamping(drag);
}

void RigidBody2D::SetAngularDrag(float drag) {
  _angularDrag = drag;
  if (_body) Native(_body)->SetAngularDamping(drag);
}

void RigidBody2D::SetFixedRotation(bool fixed) {
  _fixedRotation = fixed;
  if (_body) {
    Native(_body)->SetFixedRotation(fixed);
    // Changing the flag also makes Box2D recompute the mass from the fixtures, so it is applied
    // again.
    _world->ApplyMass(*this);
  }
}

void RigidBody2D::SetSimulated(bool simulated) {
  _simulated = simulated;
  if (!_body) return;
  // Back in the simulation, the body starts from where its transform is now.
  if (simulated) _world->SyncBody(*this);
  // Enabling creates the collision proxies at the body's current pose, hence after the sync.
  Native(_body)->SetEnabled(simulated);
}

void RigidBody2D::SetBullet(bool bullet) {
  _bullet = bullet;
  if (_body) Native(_body)->SetBullet(bullet);
}

}  // namespace engine
