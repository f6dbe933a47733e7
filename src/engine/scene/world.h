#pragma once
// Everything that is loaded: the objects of the current scene and the surviving ones, the
// component lists that the frame loop walks phase by phase, the routines, the destruction queue
// and scene loading, and the engine services that belong to it (clocks, input, and through
// Service<T> those of the higher layers: tweens, drawables, canvases, pointer routing, physics).
// One World is current at a time; the app (or a test) owns it, and two worlds share nothing.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/assert.h"
#include "engine/base/guard.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/time.h"

namespace engine {

class Component;
class GameObject;

// An engine subsystem (physics, drawing, pointer routing, audio) that the frame loop calls.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // At the start of each frame, with the real time that passed (the null audio clock uses it).
  virtual void BeginFrame(float /*realDt*/) {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void DispatchPointers() {}
  virtual void Render() {}
  virtual void SceneUnloading() {}
  virtual void SceneLoaded() {}
};

// State a higher layer keeps per world; the world destroys it after its objects, whose hooks
// may still reach it.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  // Makes a world current for as long as it lives, then restores the one before (if it still
  // lives), so that two live worlds can take turns.
  class CurrentScope {
   public:
    explicit CurrentScope(World& world);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    World* _previous;
  };

  // The world's clocks and input, which Time and Input read for the current world.
  detail::TimeState& Clocks() { return _clocks; }
  detail::InputState& InputQueue() { return _input; }

  // The world's service of type T, made on first use (from the world when T takes one).
  template <typename T>
  T& Service();
  // The world's service of type T, or nullptr.
  template <typename T>
  T* FindService() const;
  // Destroys the service of type T, if there is one.
  template <typename T>
  void DropService();

  GameObject* CreateObject(std::string name, GameObject* parent);
  void Destroy(GameObject* object, float delay);
  void Destroy(Component* component);
  void KeepAcrossLoads(GameObject* object);

  // While a template or scene is being built, OnCreate/OnEnable wait until the build ends.
  void BeginBuild() { ++_building; }
  void EndBuild();
  bool Building() const { return _building > 0; }

  // Scene loading happens at the end of the frame in which it was asked for.
  void RequestLoad(const std::string& name);
  // Loads at once between frames (for the frame loop and tests): destroys every object that does
  // not survive. Asked for during a frame or a load, it waits for the frame's end instead, since
  // the running pass still walks the objects a load would free.
  bool LoadNow(const std::string& name);
  const std::string& SceneName() const { return _sceneName; }
  uint64_t SceneLoadCount() const { return _sceneLoads; }
  bool LoadPending() const { return !_pendingLoad.empty(); }
  // The scene asked for and not loaded yet (it loads at the end of the frame), or "".
  const std::string& PendingLoad() const { return _pendingLoad; }

  std::vector<GameObject*> Roots() const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
  // The first active object with that name, or nullptr.
  GameObject* Find(const std::string& name) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // Phases of the frame loop, from BeginFrame to EndFrame.
  void BeginFrame() {
    PW_ASSERT(!_inFrame, "a frame started inside another frame of the same world");
    _inFrame = true;
  }
  void StartPending();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void RunRoutines();
  void RunEndOfFrameRoutines();
  void EndFrame();

  RoutineScheduler& Routines() { return _routines; }

  // A system added during a pass over the systems first runs in the next pass; one removed
  // during a pass is skipped from then on.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  bool HasSystem(const EngineSystem* system) const;
  // Calls fn on each system; `what` names the call in the log if one throws, and the others
  // still run.
  template <typename Fn>
  void ForEachSystem(const char* what, Fn&& fn);

  // Called by GameObject and Component.
  void Register(Component* component);
  void NotifyCreated(Component* component);
  // Puts a component switched on again back on the pass lists that dropped it.
  void Relist(Component* component);
  // An object taken from a pool: its components (and those below it) take their turn in every
  // pass after all others, as a new object's would, so that play with the pool runs as play
  // that makes a new one does. Allocates nothing.
  void RunAsNew(GameObject& object);

 private:
  // The components' per-step and per-frame passes: `hook` is Component's bit for the hook, or 0
  // for the pass that only starts what is due.
  template <typename Fn>
  void ForEachLive(uint8_t hook, Fn&& fn);
  // Counts a pass over the systems for as long as it runs; the last one to end drops the
  // systems removed meanwhile.
  class SystemPass {
   public:
    explicit SystemPass(World& world) : _world(world) { ++_world._systemPasses; }
    ~SystemPass() {
      if (--_world._systemPasses == 0) std::erase(_world._systems, nullptr);
    }
    SystemPass(const SystemPass&) = delete;
    SystemPass& operator=(const SystemPass&) = delete;

   private:
    World& _world;
  };
  std::vector<Component*>& Hooked(uint8_t hook);
  static bool RunsBefore(const Component* a, const Component* b);
  // Drops a component that goes from the pass lists.
  void Unlist(Component* c);
  // OnDisable and OnDestroy, each only if still due, for a component that is going.
  static void RunExitHooks(Component* component);
  void DestroyNow(GameObject* object);
  // Every root, or every root not kept across loads, with what their hooks create meanwhile.
  void DestroyRoots(bool keepSurvivors);
  void Compact();
  void ProcessDelayed();

  struct Delayed {
    Ref<GameObject> object;
    double at;
  };

  template <typename T>
  static const void* ServiceKey() {
    static const char key = 0;
    return &key;
  }

  detail::TimeState _clocks;
  detail::InputState _input;
  // In the order made; destroyed after the objects, newest first.
  std::vector<std::pair<const void*, std::unique_ptr<WorldService>>> _services;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _components;  // sorted by (execution order, creation)
  // The same order, less the components whose type was seen to leave that hook alone.
  std::vector<Component*> _fixedUpdaters, _updaters, _lateUpdaters;
  std::vector<Component*> _scratch, _rest;
  uint64_t _startsSeen = 0;  // Component's count of due starts when the last pass began
  uint64_t _relisted = 0;    // counts Relist calls
  std::vector<Component*> _pendingCreate;
  std::vector<Ref<GameObject>> _destroyQueue;
  std::vector<Ref<Component>> _componentDestroyQueue;
  std::vector<Delayed> _delayed;
  std::vector<EngineSystem*> _systems;  // a removed one is nullptr until the pass ends
  int _systemPasses = 0;
  RoutineScheduler _routines;
  std::string _sceneName;
  std::string _pendingLoad;
  uint64_t _sceneLoads = 0;
  uint64_t _nextSequence = 1;
  int _building = 0;
  int _passes = 0;  // component or routine passes under way
  bool _inFrame = false;
  bool _loading = false;
  bool _needsCompact = false;
};

template <typename Fn>
void World::ForEachSystem(const char* what, Fn&& fn) {
  SystemPass pass(*this);
  // By index up to the count at the start: a system added meanwhile may reallocate the list.
  const size_t count = _systems.size();
  for (size_t i = 0; i < count; ++i)
    if (EngineSystem* s = _systems[i])
      Guarded([s] { return ShortTypeName(typeid(*s)); }, what, [&] { fn(*s); });
}

template <typename T>
T& World::Service() {
  static_assert(std::is_base_of_v<WorldService, T>);
  if (T* found = FindService<T>()) return *found;
  std::unique_ptr<T> made;
  if constexpr (std::is_constructible_v<T, World&>)
    made = std::make_unique<T>(*this);
  else
    made = std::make_unique<T>();
  T& ref = *made;
  _services.emplace_back(ServiceKey<T>(), std::move(made));
  return ref;
}

template <typename T>
T* World::FindService() const {
  for (const auto& [key, service] : _services)
    if (key == ServiceKey<T>()) return static_cast<T*>(service.get());
  return nullptr;
}

template <typename T>
void World::DropService() {
  for (auto it = _services.begin(); it != _services.end(); ++it)
    if (it->first == ServiceKey<T>()) {
      // Out of the list first: its destructor may look for it.
      std::unique_ptr<WorldService> gone = std::move(it->second);
      _services.erase(it);
      return;
    }
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : _objects) {
    if (o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
    if (T* t = o->template Get<T>()) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> result;
  for (const auto& o : _objects) {
    if (o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
    for (T* t : o->template GetAll<T>()) result.push_back(t);
  }
  return result;
}

}  // namespace engine
