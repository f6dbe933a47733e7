#include "engine/scene/component.h"

#include "engine/scene/detail/guarded.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() {
  MarkDead();
}

Transform& Component::transform() const {
  return _gameObject->transform();
}

void Component::MarkEnabledNow() {
  _enabledNow = true;
  // Switching off and on before OnStart counts again, so the counter shows that something changed,
  // not how many wait.
  if (!_started) ++_startsDue;
  if (_unlisted && _world) _world->Relist(this);
}

void Component::StartAgain() {
  _started = false;
  ++_startsDue;
  // Until it has started again every pass walks it, as they walk one just made.
  _unlisted |= _unhooked;
  // Cleared only after its bits went into _unlisted; the other order would lose them.
  _unhooked = 0;
  if (_unlisted && _world) _world->Relist(this);
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Before OnCreate or during destruction only the flag changes, and no hook runs here.
  if (!_created || _destroying) return;
  bool should = enabled && _gameObject->ActiveInHierarchy();
  if (should == _enabledNow) return;
  if (should) {
    // The state changes before the hook runs, so a SetEnabled call inside OnEnable compares
    // against the new state.
    MarkEnabledNow();
    detail::Guarded(this, "OnEnable", [this] { OnEnable(); });
  } else {
    _enabledNow = false;
    detail::Guarded(this, "OnDisable", [this] { OnDisable(); });
  }
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroying && _gameObject->ActiveInHierarchy();
}

std::string Component::TypeName() const {
  return ShortTypeName(typeid(*this));
}

// A routine runs in its owner's world, whichever world is current when it is started, so that
// it stops with its owner.
RoutineId Component::StartRoutine(Routine routine) {
  if (!_gameObject->ActiveInHierarchy() || !_world) return 0;
  return _world->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (_world) _world->Routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (_world) _world->Routines().StopAll(this);
}

void PhysicsCallbacks::TriggerEnter(Component& c, Collider2D& other) {
  if (c.IsActiveAndEnabled())
    detail::Guarded(&c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}

}  // namespace engine
