/*
 * Handles switching a component on and off, restarting it and running its routines. _enabled is
 * what was asked for and _enabledNow what the hooks were last told; SetEnabled calls a hook only
 * when the two disagree once the object's activity is counted in.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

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
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // The class name alone reads best in messages.
  size_t colon = name.rfind("::");
  // With "engine::AudioManager" the last "::" is at 6, so the name is taken from 8.
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!_gameObject->ActiveInHierarchy()) return 0;
  return World::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  World::Current().Routines().Stop(id);
}

void Component::StopAllRoutines() {
  World::Current().Routines().StopAll(this);
}

void PhysicsCallbacks::TriggerEnter(Component& c, Collider2D& other) {
  if (c.IsActiveAndEnabled())
    detail::Guarded(&c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}

}  // namespace engine
