#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {
namespace {

// One World is current at a time, so one system is enough; it is replaced when a new World
// asks for physics.
std::unique_ptr<PhysicsSystem> gSystem;

bool IsRegistered(const World& world, const EngineSystem* system) {
  return world.HasSystem(system);
}

bool ValidLayer(int layer) {
  if (layer >= 0 && layer < Layers::kCount) return true;
  Log::Error("Layer {0} is out of range", layer);
  return false;
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& owner)
    : _owner(owner), _active(std::make_unique<PhysicsWorld>(_settings)) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Installed() {
  if (!gSystem || !World::HasCurrent()) return nullptr;
  World& world = World::Current();
  // A new World may sit where an old one was: it is ours only if it lists the system.
  if (&gSystem->_owner != &world || !IsRegistered(world, gSystem.get())) return nullptr;
  return gSystem.get();
}

PhysicsSystem& PhysicsSystem::Get() {
  if (PhysicsSystem* system = Installed()) return *system;
  Physics::Install(World::Current());
  return *gSystem;
}

void PhysicsSystem::FixedStep(float dt) {
  _active->Step(dt);
  ++_steps;
}

void PhysicsSystem::SceneUnloading() {
  _leaving = std::move(_active);
  _active = std::make_unique<PhysicsWorld>(_settings);
  _leaving->MoveSurvivorsTo(*_active);
}

void PhysicsSystem::SceneLoaded() {
  _leaving.reset();
}

void Physics::Install(World& world) {
  if (gSystem && &gSystem->Owner() == &world && IsRegistered(world, gSystem.get())) return;
  if (gSystem && World::HasCurrent() && &World::Current() == &gSystem->Owner() &&
      IsRegistered(gSystem->Owner(), gSystem.get()))
    gSystem->Owner().RemoveSystem(gSystem.get());
  gSystem.reset();
  gSystem = std::make_unique<PhysicsSystem>(world);
  world.AddSystem(gSystem.get());
}

void Physics::Uninstall(World& world) {
  if (!gSystem || &gSystem->Owner() != &world || !IsRegistered(world, gSystem.get())) return;
  world.RemoveSystem(gSystem.get());
  gSystem.reset();
}

Vector2 Physics::Gravity() {
  PhysicsSystem* system = PhysicsSystem::Installed();
  return system ? system->Settings().gravity : PhysicsSettings().gravity;
}

void Physics::SetGravity(Vector2 gravity) {
  PhysicsSystem& system = PhysicsSystem::Get();
  system.Settings().gravity = gravity;
  system.Active().ApplyGravity();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  PhysicsSystem& system = PhysicsSystem::Get();
  auto& collides = system.Settings().collides;
  uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  if (ignore) {
    collides[layerA] &= ~bitB;
    collides[layerB] &= ~bitA;
  } else {
    collides[layerA] |= bitB;
    collides[layerB] |= bitA;
  }
  system.Active().RefilterLayers(layerA, layerB);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  PhysicsSystem* system = PhysicsSystem::Installed();
  if (!system) return false;
  return ((system->Settings().collides[layerA] >> layerB) & 1u) == 0;
}

void Physics::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  if (!a || !b || a == b) return;
  PhysicsWorld::SetIgnored(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(Collider2D* a, Collider2D* b) {
  return a && b && PhysicsWorld::IsIgnored(*a, *b);
}

int Physics::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                     std::span<RaycastHit2D> hits) {
  if (!World::HasCurrent()) return 0;
  return PhysicsSystem::Get().Active().Raycast(origin, direction, distance, layerMask, hits);
}

int Physics::OverlapPoint(Vector2 point, uint32_t layerMask, std::span<Collider2D*> results) {
  if (!World::HasCurrent()) return 0;
  return PhysicsSystem::Get().Active().OverlapPoint(point, layerMask, results);
}

uint64_t Physics::StepCount() {
  PhysicsSystem* system = PhysicsSystem::Installed();
  return system ? system->Steps() : 0;
}

}  // namespace engine
