#pragma once
// The base of every behaviour attached to a GameObject. The frame loop calls the hooks:
// OnCreate once when the component is made (after the whole template or scene is built),
// OnEnable/OnDisable when it becomes active and enabled or stops being so, OnStart once before
// its first OnFixedUpdate or OnUpdate, then the per-step and per-frame hooks while it is active
// and enabled, and OnDestroy when it goes.

#include <string>
#include <typeinfo>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {

class GameObject;
class Transform;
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
  void StartAgain() { _started = false; }

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class PhysicsCallbacks;

  GameObject* _gameObject = nullptr;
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
