#pragma once
// The base of every behaviour attached to a GameObject. The frame loop calls the hooks:
// OnCreate once when the component is made (after the whole template or scene is built),
// OnEnable/OnDisable when it becomes active and enabled or stops being so, OnStart once before
// its first OnFixedUpdate or OnUpdate, then the per-step and per-frame hooks while it is active
// and enabled, and OnDestroy when it goes.

#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;

struct PointerEvent {
  int pointerId = 0;
  Vector2 position;  // screen pixels, y down from the top-left
};

// Implemented by components that take pointer presses routed to their object (UI graphics or
// 2D colliders); the drags and the release of a pointer go where its press went.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // A readable name of the concrete type, for log messages ("AudioManager").
  std::string TypeName() const;

  // Runs the routine at once until its first wait; it then resumes between frames until it ends,
  // is stopped, or this component's object is destroyed or deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Lower runs earlier within each phase; ties keep creation order.
  virtual int ExecutionOrder() const { return 0; }

  // OnStart runs again before the component's next update, as for one just made: for objects
  // that come back from a pool.
  void StartAgain();

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // The base per-step and per-frame hooks note that the type leaves them alone, and the frame
  // loop then stops calling them on this component; so an override never calls them.
  virtual void OnFixedUpdate() { _unhooked |= kFixedUpdateHook; }
  virtual void OnUpdate() { _unhooked |= kUpdateHook; }
  virtual void OnLateUpdate() { _unhooked |= kLateUpdateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class PhysicsCallbacks;

  enum : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

  // Turns _enabledNow on; a component that has not started is due for OnStart, and one that
  // the passes dropped while it was off goes back on their lists.
  void MarkEnabledNow();

  // Counts enablings of components that have not started, in every world: while it stands
  // still, every live component has had its OnStart.
  static inline uint64_t _startsDue = 0;

  GameObject* _gameObject = nullptr;
  World* _world = nullptr;  // where it is registered
  uint8_t _unhooked = 0;    // the hooks this type leaves alone, as found when they ran
  uint8_t _unlisted = 0;    // the passes that dropped it while it was off
  bool _enabled = true;
  bool _created = false;     // OnCreate has run
  bool _started = false;     // OnStart has run
  bool _enabledNow = false;  // OnEnable ran without a matching OnDisable
  bool _destroying = false;
  bool _destroyed = false;  // OnDestroy has run
  uint64_t _sequence = 0;
};

// Lets the physics engine deliver trigger events to the protected hook.
class PhysicsCallbacks {
 public:
  static void TriggerEnter(Component& c, Collider2D& other);
};

}  // namespace engine
