#include "engine/physics/detail/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Box2D's usual iteration counts for a game.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool Survives(const GameObject& o) {
  const GameObject* root = &o;
  while (root->Parent()) root = root->Parent();
  return root->Survives();
}

// The object or one of its ancestors is being destroyed.
bool Leaving(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->Parent())
    if (p->IsDestroying()) return true;
  return false;
}

// Turns `current` (radians, unbounded) to the nearest angle equal to `degrees`, so a body that
// has spun keeps its count of turns and its joints do not wind up.
float NearestAngle(float current, float degrees) {
  float target = degrees * kDeg2Rad;
  float delta = std::remainder(target - current, 2 * kPi);
  return current + delta;
}

// The inverse of a body frame: a position and a rotation, without scale.
Affine2D FrameInverse(Vector2 position, float degrees) {
  float r = -degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  Affine2D m;
  m.a = cs;
  m.b = sn;
  m.c = -sn;
  m.d = cs;
  m.tx = -(cs * position.x - sn * position.y);
  m.ty = -(sn * position.x + cs * position.y);
  return m;
}

bool SameShapeMap(const Affine2D& x, const Affine2D& y) {
  constexpr float kEps = 1e-4f, kMoveEps = 1e-3f;
  return std::fabs(x.a - y.a) < kEps && std::fabs(x.b - y.b) < kEps &&
         std::fabs(x.c - y.c) < kEps && std::fabs(x.d - y.d) < kEps &&
         std::fabs(x.tx - y.tx) < kMoveEps && std::fabs(x.ty - y.ty) < kMoveEps;
}

b2BodyType ToNative(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

// A component is in this world exactly while it is in the world's list of its kind.
template <typename T>
void PhysicsWorld::Register(std::vector<T*>& list, T& item) {
  item._world = this;
  item._index = static_cast<int>(list.size());
  list.push_back(&item);
}

template <typename T>
void PhysicsWorld::Unregister(std::vector<T*>& list, T& item) {
  item._world = nullptr;
  int i = item._index;
  if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != &item) return;
  list[i] = list.back();
  list[i]->_index = i;
  list.pop_back();
  item._index = -1;
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : _settings(settings), _world(ToMetres(settings.gravity)) {
  _world.SetContactFilter(this);
  _world.SetContactListener(this);
  _world.SetDestructionListener(this);
  b2BodyDef ground;
  _ground = _world.CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
  // Box2D frees everything with the world; the components only forget their handles.
  auto forget = [](PhysicsComponent& p) {
    p._world = nullptr;
    p._index = -1;
  };
  for (RigidBody2D* rb : _bodies) {
    rb->_body = nullptr;
    rb->_colliders.clear();
    forget(*rb);
  }
  for (Collider2D* c : _colliders) {
    c->_fixtures.clear();
    c->_ownBody = nullptr;
    c->_attached = nullptr;
    forget(*c);
  }
  for (Joint2D* j : _joints) {
    j->_joint = nullptr;
    forget(*j);
  }
  _world.SetDestructionListener(nullptr);
  _world.SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Current() {
  return PhysicsSystem::Get().Active();
}

void PhysicsWorld::ApplyGravity() {
  _world.SetGravity(ToMetres(_settings.gravity));
}

// Bodies and colliders.

RigidBody2D* PhysicsWorld::NearestBody(GameObject& from) const {
  for (GameObject* o = &from; o; o = o->Parent())
    for (const auto& comp : o->Components())
      if (auto* rb = dynamic_cast<RigidBody2D*>(comp.get()))
        if (rb->_body && rb->_world == this) return rb;
  return nullptr;
}

void PhysicsWorld::AddBody(RigidBody2D& rb) {
  if (rb._body) return;
  Transform& t = rb.transform();
  b2BodyDef def;
  def.type = ToNative(rb._type);
  def.position = ToMetres(t.Position().xy());
  def.angle = t.Rotation() * kDeg2Rad;
  def.linearVelocity = ToMetres(rb._velocity);
  def.angularVelocity = rb._angularVelocity * kDeg2Rad;
  def.linearDamping = rb._linearDrag;
  def.angularDamping = rb._angularDrag;
  def.gravityScale = rb._gravityScale;
  def.fixedRotation = rb._fixedRotation;
  def.bullet = rb._bullet;
  def.enabled = rb._simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  b2Body* body = _world.CreateBody(&def);
  rb._body = body;
  rb._syncedVersion = t.Version();
  rb._wasAwake = true;
  rb._hasMoveTarget = false;
  rb._carrier = nullptr;
  rb._carried = {};
  Register(_bodies, rb);
  _carriersStale = true;

  // Colliders already in the simulation that now belong to this body move onto it.
  // Gathered first (a rebuild may touch the hierarchy's colliders), into a kept buffer.
  _moving.clear();
  rb.gameObject().VisitSubtree<Collider2D>(false, [this, &rb](Collider2D* c) {
    if (c->_world == this && c->_attached != &rb) _moving.push_back(c);
  });
  for (Collider2D* c : _moving)
    if (NearestBody(c->gameObject()) == &rb) RebuildCollider(*c);
  ApplyMass(rb);
  CreatePendingJoints();
}

void PhysicsWorld::RemoveBody(RigidBody2D& rb, bool keepMotion) {
  b2Body* body = BodyOf(rb);
  if (!body) return;
  // The body's list keeps its storage for when the body comes back.
  std::vector<Collider2D*>& colliders = _moving;
  colliders.assign(rb._colliders.begin(), rb._colliders.end());
  rb._colliders.clear();
  for (Collider2D* c : colliders) {
    c->_fixtures.clear();
    c->_attached = nullptr;
  }
  rb._velocity = keepMotion ? ToUnits(body->GetLinearVelocity()) : Vector2{};
  rb._angularVelocity = keepMotion ? body->GetAngularVelocity() * kRad2Deg : 0;
  // Box2D takes the fixtures and joints with the body; SayGoodbye clears the joints' handles.
  _world.DestroyBody(body);
  rb._body = nullptr;
  rb._moving = false;
  Unregister(_bodies, rb);
  rb._carrier = nullptr;
  for (RigidBody2D* other : _bodies)
    if (other->_carrier == &rb) {
      // A rider whose carrier goes keeps the motion it has.
      other->_carrier = nullptr;
      other->_carried = {};
    }
  _carriersStale = true;
  // Colliders that stay in the simulation find the next body up, or a static one of their own.
  for (Collider2D* c : colliders)
    if (c->_world == this && c->IsActiveAndEnabled() && !Leaving(c->gameObject()))
      BuildFixtures(*c);
}

void PhysicsWorld::SyncBody(RigidBody2D& rb) {
  b2Body* body = BodyOf(rb);
  if (!body) return;
  Transform& t = rb.transform();
  b2Vec2 position = ToMetres(t.Position().xy());
  float angle = NearestAngle(body->GetAngle(), t.Rotation());
  // A change that leaves the pose alone (a scale, a round trip through a parent) keeps the body
  // asleep and its contacts as they are.
  if (b2DistanceSquared(position, body->GetPosition()) > 1e-8f ||
      std::fabs(angle - body->GetAngle()) > 1e-5f) {
    body->SetTransform(position, angle);
    body->SetAwake(true);
  }
  rb._syncedVersion = t.Version();
  // A scale change on the body's own object reshapes its colliders. A rebuild moves the collider
  // to the end of the body's list, so walk a copy.
  _reshaping.assign(rb._colliders.begin(), rb._colliders.end());
  for (Collider2D* c : _reshaping)
    if (&c->gameObject() == &rb.gameObject()) CheckShape(*c, true);
}

void PhysicsWorld::ApplyMass(RigidBody2D& rb) {
  b2Body* body = BodyOf(rb);
  if (body) MeasureExtent(rb);
  if (!body || body->GetType() != b2_dynamicBody) return;
  b2MassData mass;
  body->GetMassData(&mass);
  if (mass.mass <= 0) {
    // Box2D leaves a body without dense fixtures massless, and then gravity cannot move it.
    mass.mass = rb._massSet ? rb._mass : 1;
    mass.center.SetZero();
    mass.I = 0;
    body->SetMassData(&mass);
    return;
  }
  if (!rb._massSet) return;
  mass.I *= rb._mass / mass.mass;
  mass.mass = rb._mass;
  body->SetMassData(&mass);
}

void PhysicsWorld::MeasureExtent(RigidBody2D& rb) {
  b2Body* body = BodyOf(rb);
  b2Vec2 centre = body->GetLocalCenter();
  float least = std::numeric_limits<float>::infinity(), most = 0;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
      auto* circle = static_cast<const b2CircleShape*>(shape);
      least = std::min(least, circle->m_radius);
      most = std::max(most, b2Distance(circle->m_p, centre) + circle->m_radius);
    } else if (shape->GetType() == b2Shape::e_polygon) {
      auto* polygon = static_cast<const b2PolygonShape*>(shape);
      for (int32 i = 0; i < polygon->m_count; ++i) {
        b2Vec2 v = polygon->m_vertices[i];
        least = std::min(least,
                         b2Dot(polygon->m_normals[i], v - polygon->m_centroid) + polygon->m_radius);
        most = std::max(most, b2Distance(v, centre) + polygon->m_radius);
      }
    } else {
      // Edges and chains have no thickness: any motion may carry them through.
      least = 0;
    }
  }
  // A body without solid shapes collides with nothing itself, but a moving kinematic one drags
  // what is jointed to it, so its motion counts as fast.
  if (std::isinf(least)) least = body->GetType() == b2_dynamicBody ? least : 0;
  rb._minExtent = least;
  rb._maxExtent = most;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c._world) return;
  Register(_colliders, c);
  BuildFixtures(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (c._world != this) return;
  DestroyFixtures(c);
  Unregister(_colliders, c);
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
  if (c._world != this) return;
  DestroyFixtures(c);
  BuildFixtures(c);
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
  RigidBody2D* rb = NearestBody(c.gameObject());
  Transform& frame = rb ? rb->transform() : c.transform();
  b2Body* body;
  if (rb) {
    body = BodyOf(*rb);
    c._attached = rb;
    rb->_colliders.push_back(&c);
  } else {
    b2BodyDef def;
    def.position = ToMetres(frame.Position().xy());
    def.angle = frame.Rotation() * kDeg2Rad;
    body = _world.CreateBody(&def);
    c._ownBody = body;
  }
  Affine2D toBody = FrameInverse(frame.Position().xy(), frame.Rotation()) * c.transform().World();
  c._builtShape = toBody;
  c._builtLayer = c.gameObject().Layer();
  c._syncedVersion = c.transform().Version();
  CreateShapes(c, body, toBody);
  if (rb) ApplyMass(*rb);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  if (RigidBody2D* rb = c._attached) {
    if (b2Body* body = BodyOf(*rb)) {
      for (void* f : c._fixtures) body->DestroyFixture(static_cast<b2Fixture*>(f));
      ApplyMass(*rb);
    }
    auto& list = rb->_colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    c._attached = nullptr;
  }
  if (c._ownBody) {
    _world.DestroyBody(static_cast<b2Body*>(c._ownBody));
    c._ownBody = nullptr;
  }
  c._fixtures.clear();
}

void PhysicsWorld::CheckShape(Collider2D& c, bool force) {
  Transform& t = c.transform();
  c._syncedVersion = t.Version();
  Transform* frame = nullptr;
  if (c._attached) {
    // A collider on its body's own object is checked when that body is moved from outside.
    if (!force && &c._attached->gameObject() == &c.gameObject()) return;
    frame = &c._attached->transform();
  } else if (c._ownBody) {
    frame = &t;
    // Re-placing a body drops it from the contact search's settled pairs; do it only on a move.
    auto* body = static_cast<b2Body*>(c._ownBody);
    b2Vec2 position = ToMetres(t.Position().xy());
    float angle = NearestAngle(body->GetAngle(), t.Rotation());
    if (b2DistanceSquared(position, body->GetPosition()) > 1e-8f ||
        std::fabs(angle - body->GetAngle()) > 1e-5f)
      body->SetTransform(position, angle);
  } else {
    return;
  }
  Affine2D toBody = FrameInverse(frame->Position().xy(), frame->Rotation()) * t.World();
  if (!SameShapeMap(toBody, c._builtShape)) RebuildCollider(c);
}

void PhysicsWorld::Refilter(Collider2D& c) {
  for (void* f : c._fixtures) static_cast<b2Fixture*>(f)->Refilter();
}

void PhysicsWorld::RefilterLayers(int layerA, int layerB) {
  for (Collider2D* c : _colliders)
    if (c->_builtLayer == layerA || c->_builtLayer == layerB) Refilter(*c);
}

void PhysicsWorld::SetIgnored(Collider2D& a, Collider2D& b, bool ignore) {
  auto update = [ignore](Collider2D& self, Collider2D& other) {
    auto& list = self._ignored;
    auto it = std::find(list.begin(), list.end(), &other);
    if (ignore && it == list.end()) list.push_back(&other);
    if (!ignore && it != list.end()) list.erase(it);
  };
  update(a, b);
  update(b, a);
  Refilter(a);
  Refilter(b);
}

bool PhysicsWorld::IsIgnored(const Collider2D& a, const Collider2D& b) {
  return std::find(a._ignored.begin(), a._ignored.end(), &b) != a._ignored.end();
}

void PhysicsWorld::ForgetIgnores(Collider2D& c) {
  for (Collider2D* other : c._ignored) {
    auto& list = other->_ignored;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  }
  c._ignored.clear();
}

// Joints.

void PhysicsWorld::AddJoint(Joint2D& j) {
  if (j._world) return;
  Register(_joints, j);
  TryCreate(j);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  if (j._world != this) return;
  if (j._joint) _world.DestroyJoint(static_cast<b2Joint*>(j._joint));
  j._joint = nullptr;
  Unregister(_joints, j);
}

void PhysicsWorld::RecreateJoint(Joint2D& j) {
  if (j._world != this) return;
  if (j._joint) _world.DestroyJoint(static_cast<b2Joint*>(j._joint));
  j._joint = nullptr;
  TryCreate(j);
}

bool PhysicsWorld::TryCreate(Joint2D& j) {
  return j._joint || j.CreateIn(*this);
}

bool PhysicsWorld::TryCreate(HingeJoint& j) {
  RigidBody2D* own = NearestBody(j.gameObject());
  if (!own) return false;
  RigidBody2D* connected = nullptr;
  if (j._hasConnected) {
    connected = j._connected.Get();
    if (!connected || !connected->_body || connected->_world != this || connected == own)
      return false;
  }
  // Anchors are taken from the transforms, which the bodies are brought up to first.
  if (own->transform().Version() != own->_syncedVersion) SyncBody(*own);
  if (connected && connected->transform().Version() != connected->_syncedVersion)
    SyncBody(*connected);
  b2Body* bodyB = BodyOf(*own);
  b2Body* bodyA = connected ? BodyOf(*connected) : _ground;
  b2RevoluteJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorB = bodyB->GetLocalPoint(ToMetres(j.transform().TransformPoint(j._anchor)));
  def.localAnchorA = connected ? bodyA->GetLocalPoint(ToMetres(
                                     connected->transform().TransformPoint(j._connectedAnchor)))
                               : ToMetres(j._connectedAnchor);
  def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
  def.enableLimit = j._useLimits;
  def.lowerAngle = j._lower * kDeg2Rad;
  def.upperAngle = j._upper * kDeg2Rad;
  def.collideConnected = j._enableCollision;
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(&j));
  j._joint = _world.CreateJoint(&def);
  return true;
}

bool PhysicsWorld::TryCreate(TargetJoint& j) {
  RigidBody2D* own = NearestBody(j.gameObject());
  if (!own) return false;
  if (own->transform().Version() != own->_syncedVersion) SyncBody(*own);
  b2Body* body = BodyOf(*own);
  b2MouseJointDef def;
  def.bodyA = _ground;
  def.bodyB = body;
  // The joint holds the body where the anchor is now and pulls that point to the target.
  def.target = ToMetres(j.transform().TransformPoint(j._anchor));
  def.maxForce = j._maxForce * kMetresPerUnit;
  b2LinearStiffness(def.stiffness, def.damping, j._frequency, j._dampingRatio, _ground, body);
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(&j));
  auto* joint = static_cast<b2MouseJoint*>(_world.CreateJoint(&def));
  joint->SetTarget(ToMetres(j._target));
  j._joint = joint;
  return true;
}

void PhysicsWorld::CreatePendingJoints() {
  for (Joint2D* j : _joints) TryCreate(*j);
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  if (uintptr_t owner = joint->GetUserData().pointer)
    reinterpret_cast<Joint2D*>(owner)->_joint = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Fixture*) {}

// The step.

void PhysicsWorld::SyncTransforms() {
  for (RigidBody2D* rb : _bodies)
    if (rb->transform().Version() != rb->_syncedVersion) SyncBody(*rb);
  for (size_t i = 0; i < _colliders.size(); ++i) {
    Collider2D* c = _colliders[i];
    if (c->transform().Version() != c->_syncedVersion) CheckShape(*c, false);
  }
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
  if (c._attached && c._attached->transform().Version() != c._attached->_syncedVersion)
    SyncBody(*c._attached);
  if (c.transform().Version() != c._syncedVersion) CheckShape(c, false);
}

void PhysicsWorld::Step(float dt) {
  SyncTransforms();
  for (Collider2D* c : _colliders) {
    int layer = c->gameObject().Layer();
    if (layer != c->_builtLayer) {
      c->_builtLayer = layer;
      Refilter(*c);
    }
  }
  // A kinematic body moves by velocity so that it pushes what it meets on the way; dynamic and
  // static ones are put at the target after the step.
  bool moving = false;
  for (RigidBody2D* rb : _bodies) {
    b2Body* body = BodyOf(*rb);
    if (body->GetType() != b2_kinematicBody) continue;
    if (rb->_hasMoveTarget) {
      rb->_hasMoveTarget = false;
      body->SetLinearVelocity((1.0f / dt) * (ToMetres(rb->_moveTarget) - body->GetPosition()));
      rb->_moving = true;
    }
    b2Vec2 v = body->GetLinearVelocity();
    if (v.x != 0 || v.y != 0) moving = true;
  }
  if (moving || _carrying) CarryRiders();

  // Sweeping every pair that a fast body's box overlaps is most of Box2D's step; most steps
  // have no body fast enough to pass anything, so Box2D sweeps only in those that do.
  _world.SetContinuousPhysics(NeedsContinuous(dt));
  _world.Step(dt, kVelocityIterations, kPositionIterations);

  for (RigidBody2D* rb : _bodies) {
    b2Body* body = BodyOf(*rb);
    if (rb->_moving) {
      body->SetLinearVelocity(b2Vec2_zero);
      rb->_moving = false;
    }
    if (rb->_hasMoveTarget) {
      rb->_hasMoveTarget = false;
      body->SetTransform(ToMetres(rb->_moveTarget), body->GetAngle());
      body->SetAwake(true);
      WritePose(*rb);
    }
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    // A sleeping body has not moved; the step in which it fell asleep still moved it.
    bool awake = body->IsAwake();
    if (awake || rb->_wasAwake) WritePose(*rb);
    rb->_wasAwake = awake;
  }
  // A body below another body in the hierarchy is moved again when its ancestor is written
  // after it; write it once more so that its transform shows its own body.
  for (int pass = 0; pass < 8; ++pass) {
    bool again = false;
    for (RigidBody2D* rb : _bodies) {
      if (rb->transform().Version() == rb->_syncedVersion) continue;
      b2Body* body = BodyOf(*rb);
      if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
      WritePose(*rb);
      again = true;
    }
    if (!again) break;
  }
  DeliverTriggers();
}

void PhysicsWorld::FindCarriers() {
  _carriersStale = false;
  _carriersHierarchy = GameObject::HierarchyVersion();
  for (RigidBody2D* rb : _bodies) {
    rb->_carrier = nullptr;
    if (BodyOf(*rb)->GetType() != b2_dynamicBody) {
      rb->_carried = {};
      continue;
    }
    // Through dynamic bodies (a limb under its torso) up to the first body that is not.
    GameObject* up = rb->gameObject().Parent();
    while (up) {
      RigidBody2D* above = NearestBody(*up);
      if (!above) break;
      if (above->_type == BodyType::Kinematic) rb->_carrier = above;
      if (above->_type != BodyType::Dynamic) break;
      up = above->gameObject().Parent();
    }
    if (!rb->_carrier) rb->_carried = {};
  }
}

void PhysicsWorld::CarryRiders() {
  if (_carriersStale || _carriersHierarchy != GameObject::HierarchyVersion()) FindCarriers();
  _carrying = false;
  for (RigidBody2D* rb : _bodies) {
    if (!rb->_carrier) continue;
    b2Body* body = BodyOf(*rb);
    b2Body* carrier = BodyOf(*rb->_carrier);
    if (!body->IsEnabled()) continue;
    b2Vec2 v = carrier->GetLinearVelocity();
    b2Vec2 held(rb->_carried.x, rb->_carried.y);
    if (v != held) {
      body->SetLinearVelocity(body->GetLinearVelocity() + v - held);
      rb->_carried = {v.x, v.y};
    }
    if (v.x != 0 || v.y != 0) _carrying = true;
  }
}

bool PhysicsWorld::NeedsContinuous(float dt) const {
  // A body that moves less than half its half-thickness in a step cannot pass through anything,
  // however thin; the fastest bodies of this step are judged by their speed as it begins.
  constexpr float kSafety = 0.5f;
  bool carriers = false;
  for (const RigidBody2D* rb : _bodies) {
    const b2Body* body = BodyOf(*rb);
    if (body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
    // A rider is judged by its motion against its carrier, which moves what it touches with it.
    b2Vec2 v = body->GetLinearVelocity() - b2Vec2(rb->_carried.x, rb->_carried.y);
    float move = v.Length() * dt + std::fabs(body->GetAngularVelocity()) * dt * rb->_maxExtent;
    if (move <= kSafety * rb->_minExtent) continue;
    // A solid kinematic body is checked below against what does not ride on it.
    if (body->GetType() == b2_kinematicBody && rb->_minExtent > 0) {
      carriers = true;
      continue;
    }
    return true;
  }
  if (!carriers) return false;
  // A solid kinematic body passes through a body only by moving farther than both are thick, and
  // its riders move with it: the thinnest body that does not ride on it is the one to judge by.
  for (const RigidBody2D* k : _bodies) {
    const b2Body* body = BodyOf(*k);
    if (body->GetType() != b2_kinematicBody || k->_minExtent <= 0 || !body->IsEnabled()) continue;
    float move = body->GetLinearVelocity().Length() * dt +
                 std::fabs(body->GetAngularVelocity()) * dt * k->_maxExtent;
    if (move <= kSafety * k->_minExtent) continue;
    for (const RigidBody2D* rb : _bodies) {
      const b2Body* other = BodyOf(*rb);
      if (other->GetType() != b2_dynamicBody || !other->IsEnabled() || rb->_carrier == k) continue;
      if (move > kSafety * (k->_minExtent + rb->_minExtent)) return true;
    }
  }
  return false;
}

void PhysicsWorld::WritePose(RigidBody2D& rb) {
  b2Body* body = BodyOf(rb);
  Transform& t = rb.transform();
  Vector2 p = ToUnits(body->GetPosition());
  float degrees = body->GetAngle() * kRad2Deg;
  if (!rb.gameObject().Parent()) {
    t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
    t.SetLocalRotation(degrees);
  } else {
    t.SetPose(p, degrees);
  }
  rb._syncedVersion = t.Version();
}

// Filtering and triggers.

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return true;
  if (((_settings.collides[a->_builtLayer] >> b->_builtLayer) & 1u) == 0) return false;
  if (!a->_ignored.empty() && IsIgnored(*a, *b)) return false;
  return true;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return;
  // A collider made of several pieces touches with each; the pair enters once.
  Pair key = Key(a, b);
  auto it = Touching(key);
  if (it == _touching.end() || it->first != key) it = _touching.insert(it, {key, 0});
  if (++it->second == 1) _events.push_back({a, b});
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  // The trigger flag may have changed since the contact began, so look the pair up anyway.
  if (_touching.empty()) return;
  Pair key = Key(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
  auto it = Touching(key);
  if (it != _touching.end() && it->first == key && --it->second <= 0) _touching.erase(it);
}

std::vector<std::pair<PhysicsWorld::Pair, int>>::iterator PhysicsWorld::Touching(const Pair& key) {
  return std::lower_bound(
      _touching.begin(), _touching.end(), key,
      [](const std::pair<Pair, int>& entry, const Pair& k) { return entry.first < k; });
}

void PhysicsWorld::DeliverTriggers() {
  if (_events.empty()) return;
  _delivering.swap(_events);
  std::vector<Component*>& receivers = _receivers;
  auto deliver = [&receivers](Collider2D& self, Collider2D& other) {
    receivers.clear();
    for (const auto& comp : self.gameObject().Components()) receivers.push_back(comp.get());
    RigidBody2D* rb = self.AttachedBody();
    if (rb && &rb->gameObject() != &self.gameObject())
      for (const auto& comp : rb->gameObject().Components()) receivers.push_back(comp.get());
    for (Component* r : receivers)
      if (r->IsAlive()) PhysicsCallbacks::TriggerEnter(*r, other);
  };
  for (const TriggerEvent& e : _delivering) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) continue;
    deliver(*a, *b);
    if (e.a && e.b) deliver(*b, *a);
  }
  _delivering.clear();
}

void PhysicsWorld::MoveSurvivorsTo(PhysicsWorld& next) {
  auto pick = [](const auto& list) {
    std::remove_cvref_t<decltype(list)> out;
    for (auto* item : list)
      if (Survives(item->gameObject())) out.push_back(item);
    return out;
  };
  auto bodies = pick(_bodies);
  auto colliders = pick(_colliders);
  auto joints = pick(_joints);
  for (Joint2D* j : joints) RemoveJoint(*j);
  for (Collider2D* c : colliders) RemoveCollider(*c);
  for (RigidBody2D* rb : bodies) RemoveBody(*rb, true);
  for (RigidBody2D* rb : bodies) next.AddBody(*rb);
  for (Collider2D* c : colliders) next.AddCollider(*c);
  for (Joint2D* j : joints) next.AddJoint(*j);
}

}  // namespace engine
