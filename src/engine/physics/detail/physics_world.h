#pragma once
// Inside the physics module only (the one place that sees Box2D): the Box2D world of one loaded
// scene with the engine components living in it, and the engine system that owns it.

#include <box2d/box2d.h>

#include <array>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace engine {

// 100 world units are one metre inside Box2D.
inline constexpr float kUnitsPerMetre = 100.0f;
inline constexpr float kMetresPerUnit = 1.0f / kUnitsPerMetre;

inline b2Vec2 ToMetres(Vector2 v) {
  return {v.x * kMetresPerUnit, v.y * kMetresPerUnit};
}
inline Vector2 ToUnits(const b2Vec2& v) {
  return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}

// What holds for every scene: gravity and which layers collide.
struct PhysicsSettings {
  PhysicsSettings() { collides.fill(~0u); }
  Vector2 gravity{0, -981};
  std::array<uint32_t, Layers::kCount> collides;  // bit j of collides[i]: layers i and j collide
};

class PhysicsWorld final : public b2ContactFilter,
                           public b2ContactListener,
                           public b2DestructionListener {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the loaded scene; installs the physics system on first use.
  static PhysicsWorld& Current();

  b2World& Native() { return _world; }
  b2Body* Ground() { return _ground; }

  // OnFixedUpdate has run: push transform changes in, step, write poses out, deliver triggers.
  void Step(float dt);
  // Brings bodies up to date with transforms that were moved since the last step.
  void SyncTransforms();
  // The same for one collider and its body only, for queries about that collider alone.
  void SyncCollider(Collider2D& c);
  // Hands the bodies, colliders and joints of objects that survive a load to the next world.
  void MoveSurvivorsTo(PhysicsWorld& next);

  void ApplyGravity();
  void RefilterLayers(int layerA, int layerB);
  static void Refilter(Collider2D& c);
  static void SetIgnored(Collider2D& a, Collider2D& b, bool ignore);
  static bool IsIgnored(const Collider2D& a, const Collider2D& b);
  static void ForgetIgnores(Collider2D& c);

  int Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
              std::span<RaycastHit2D> hits);
  int OverlapPoint(Vector2 point, uint32_t layerMask, std::span<Collider2D*> results);

  // Components entering and leaving the simulation.
  void AddBody(RigidBody2D& rb);
  void RemoveBody(RigidBody2D& rb, bool keepMotion);
  void SyncBody(RigidBody2D& rb);
  void ApplyMass(RigidBody2D& rb);
  // A body changed type: which bodies ride on which is looked up again.
  void ForgetCarriers() { _carriersStale = true; }
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void RebuildCollider(Collider2D& c);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  void RecreateJoint(Joint2D& j);
  // Each joint kind makes its own Box2D joint through TryCreate.
  friend class HingeJoint;
  friend class TargetJoint;

  static b2Body* BodyOf(const RigidBody2D& rb) { return static_cast<b2Body*>(rb._body); }
  static Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
  }

  // Box2D callbacks. Nothing here calls game code: events wait until the step is over.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

 private:
  struct TriggerEvent {
    Ref<Collider2D> a, b;
  };
  using Pair = std::pair<const Collider2D*, const Collider2D*>;

  template <typename T>
  void Register(std::vector<T*>& list, T& item);
  template <typename T>
  void Unregister(std::vector<T*>& list, T& item);
  RigidBody2D* NearestBody(GameObject& from) const;
  void BuildFixtures(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void CreateShapes(Collider2D& c, b2Body* body, const Affine2D& toBody);
  // Rebuilds the collider when its shape seen from its body has changed (scale, child moves).
  void CheckShape(Collider2D& c, bool force);
  void WritePose(RigidBody2D& rb);
  static void MeasureExtent(RigidBody2D& rb);
  // Whether some body moves so far this step that it could pass through a shape unswept.
  bool NeedsContinuous(float dt) const;
  // Passes each kinematic body's change of velocity on to the dynamic bodies below it.
  void CarryRiders();
  void FindCarriers();
  bool TryCreate(HingeJoint& j);
  bool TryCreate(TargetJoint& j);
  bool TryCreate(Joint2D& j);
  void CreatePendingJoints();
  void DeliverTriggers();
  static Pair Key(const Collider2D* a, const Collider2D* b) {
    return a < b ? Pair{a, b} : Pair{b, a};
  }

  const PhysicsSettings& _settings;
  b2World _world;
  b2Body* _ground = nullptr;
  std::vector<RigidBody2D*> _bodies;
  std::vector<Collider2D*> _colliders;
  std::vector<Joint2D*> _joints;
  // Fixture contacts per overlapping pair with a trigger, sorted by pair: a few hundred at most,
  // and kept in one block so that contacts coming and going allocate nothing.
  std::vector<std::pair<Pair, int>> _touching;
  std::vector<std::pair<Pair, int>>::iterator Touching(const Pair& key);
  std::vector<TriggerEvent> _events, _delivering;
  struct CastHit {
    Collider2D* collider;
    b2Vec2 point, normal;
    float fraction;
  };
  std::vector<CastHit> _castHits;
  std::vector<Collider2D*> _reshaping;  // SyncBody's copy of a body's colliders
  std::vector<Collider2D*> _moving;     // colliders changing body as a body comes or goes
  std::vector<Vector2> _shapePoints, _shapeClean;  // a polygon path as it is being built
  std::vector<Component*> _receivers;              // of the trigger enter being delivered
  // Which body carries which is looked up again after a body comes or goes or a parent changes.
  bool _carriersStale = true;
  uint64_t _carriersHierarchy = 0;
  bool _carrying = false;  // some rider holds a carrier's velocity
};

// The engine system: one per World, holding the settings and the active scene's world.
class PhysicsSystem final : public EngineSystem, public WorldService {
 public:
  explicit PhysicsSystem(World& owner);
  ~PhysicsSystem() override;

  // The system of the current World, or nullptr when it has none.
  static PhysicsSystem* Installed();
  // The system of the current World, installed on first use.
  static PhysicsSystem& Get();

  void FixedStep(float dt) override;
  void SceneUnloading() override;
  void SceneLoaded() override;

  World& Owner() const { return _owner; }
  PhysicsWorld& Active() { return *_active; }
  PhysicsSettings& Settings() { return _settings; }
  uint64_t Steps() const { return _steps; }

 private:
  World& _owner;
  PhysicsSettings _settings;
  std::unique_ptr<PhysicsWorld> _active;
  std::unique_ptr<PhysicsWorld> _leaving;  // the unloading scene's, until its objects are gone
  uint64_t _steps = 0;
};

}  // namespace engine
