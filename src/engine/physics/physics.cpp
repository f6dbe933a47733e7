/*
 * Static calls reach the simulation through a PhysicsSystem kept as a service of the current
 * World. It holds the settings that outlast a scene and the active PhysicsWorld, which is swapped
 * when a scene unloads. Setters change the settings first and then have the active world apply
 * them, installing the system if needed; reading a setting or the step count installs nothing.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {
namespace {

bool ValidLayer(int layer) {
  if (layer >= 0 && layer < Layers::kCount) return true;
  Log::Error("Layer {0} is out of range", layer);
  return false;
}

}  // namespace

// The world keeps a reference to _settings, so that member has to stay declared before _active.
PhysicsSystem::PhysicsSystem(World& owner)
    : _owner(owner), _active(std::make_unique<PhysicsWorld>(_settings)) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Installed() {
  if (!World::HasCurrent()) return nullptr;
  World& world = World::Current();
  PhysicsSystem* system = world.FindService<PhysicsSystem>();
  // A service that exists but is not among the world's systems counts as not installed, since
  // nothing would step it.
  return system && world.HasSystem(system) ? system : nullptr;
}

PhysicsSystem& PhysicsSystem::Get() {
  if (PhysicsSystem* system = Installed()) return *system;
  Physics::Install(World::Current());
  return *World::Current().FindService<PhysicsSystem>();
}

void PhysicsSystem::FixedStep(float dt) {
  _active->Step(dt);
  // Counted after the step, so trigger handlers run inside Step still read the number of finished
  // steps.
  ++_steps;
}

void PhysicsSystem::SceneUnloading() {
  // The old world stays alive in _leaving so that objects destroyed during the unload can still
  // leave it. The new one must exist before survivors move, and shares the same gravity and layer
  // settings.
  _leaving = std::move(_active);
  _active = std::make_unique<PhysicsWorld>(_settings);
  _leaving->MoveSurvivorsTo(*_active);
}

void PhysicsSystem::SceneLoaded() {
  _leaving.reset();
}

// The world owns its physics, so the system never outlives the world it steps.
void Physics::Install(World& world) {
  if (PhysicsSystem* system = world.FindService<PhysicsSystem>()) {
    if (world.HasSystem(system)) return;
    // A service left without its system entry is replaced, so its settings return to the defaults.
    world.DropService<PhysicsSystem>();
  }
  world.AddSystem(&world.Service<PhysicsSystem>());
}

void Physics::Uninstall(World& world) {
  PhysicsSystem* system = world.FindService<PhysicsSystem>();
  if (!system) return;
  // Removed from the stepping list first, so the world never lists a system whose service is gone.
  world.RemoveSystem(system);
  world.DropService<PhysicsSystem>();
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
    // The table is kept symmetric: ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row
    // 5. GetIgnoreLayerCollision relies on this and reads one row only.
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
