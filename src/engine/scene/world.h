#pragma once
// Everything that is loaded: the objects of the current scene and the surviving ones, the
// component lists that the frame loop walks phase by phase, the routines, the destruction queue
// and scene loading. One World is current at a time; the app (or a test) owns it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/routine_scheduler.h"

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

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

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

  std::vector<GameObject*> Roots() const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
  // The first active object with that name, or nullptr.
  GameObject* Find(const std::string& name) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // Phases of the frame loop, from BeginFrame to EndFrame.
  void BeginFrame() { _inFrame = true; }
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
  template <typename Fn>
  void ForEachSystem(Fn&& fn);

  // Called by GameObject and Component.
  void Register(Component* component);
  void NotifyCreated(Component* component);

 private:
  template <typename Fn>
  void ForEachLive(Fn&& fn);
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

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _components;  // sorted by (execution order, creation)
  std::vector<Component*> _scratch;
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
void World::ForEachSystem(Fn&& fn) {
  ++_systemPasses;
  // By index up to the count at the start: a system added meanwhile may reallocate the list.
  const size_t count = _systems.size();
  for (size_t i = 0; i < count; ++i)
    if (EngineSystem* s = _systems[i]) fn(*s);
  if (--_systemPasses == 0) std::erase(_systems, nullptr);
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
