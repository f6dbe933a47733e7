#include "engine/scene/world.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/assert.h"
#include "engine/base/log.h"
#include "engine/scene/detail/guarded.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

World* gCurrent = nullptr;
// Every live world, oldest first: when the current one dies, the newest survivor is current.
std::vector<World*> gLive;

// Counts a pass over components or routines for as long as it runs.
class PassScope {
 public:
  explicit PassScope(int& passes) : _passes(passes) { ++_passes; }
  ~PassScope() { --_passes; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  int& _passes;
};

}  // namespace

using detail::Guarded;

World::World() {
  gLive.push_back(this);
  gCurrent = this;
}

World::~World() {
  PW_ASSERT(_passes == 0 && _systemPasses == 0, "a world destroyed from inside its own pass");
  World* previous = gCurrent;
  // Its own objects' hooks run with this world current.
  gCurrent = this;
  _routines.StopEverything();
  DestroyRoots(false);
  Compact();
  _objects.clear();
  while (!_services.empty()) {
    std::unique_ptr<WorldService> last = std::move(_services.back().second);
    _services.pop_back();
    last.reset();
  }
  std::erase(gLive, this);
  gCurrent = previous != this ? previous : (gLive.empty() ? nullptr : gLive.back());
}

World& World::Current() {
  PW_ASSERT(gCurrent != nullptr, "no world is current: make one (or an App) first");
  return *gCurrent;
}

bool World::HasCurrent() {
  return gCurrent != nullptr;
}

World::CurrentScope::CurrentScope(World& world) : _previous(gCurrent) {
  gCurrent = &world;
}

World::CurrentScope::~CurrentScope() {
  bool previousLives = std::find(gLive.begin(), gLive.end(), _previous) != gLive.end();
  if (previousLives)
    gCurrent = _previous;
  else if (std::find(gLive.begin(), gLive.end(), gCurrent) == gLive.end())
    gCurrent = gLive.empty() ? nullptr : gLive.back();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* raw = object.get();
  _objects.push_back(std::move(object));
  if (parent) raw->SetParent(parent, false);
  return raw;
}

bool World::RunsBefore(const Component* a, const Component* b) {
  int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  return oa != ob ? oa < ob : a->_sequence < b->_sequence;
}

std::vector<Component*>& World::Hooked(uint8_t hook) {
  return hook == Component::kFixedUpdateHook ? _fixedUpdaters
         : hook == Component::kUpdateHook    ? _updaters
                                             : _lateUpdaters;
}

void World::Unlist(Component* c) {
  for (auto* list : {&_components, &_fixedUpdaters, &_updaters, &_lateUpdaters})
    list->erase(std::remove(list->begin(), list->end(), c), list->end());
}

void World::Relist(Component* c) {
  for (uint8_t hook :
       {Component::kFixedUpdateHook, Component::kUpdateHook, Component::kLateUpdateHook}) {
    if (!(c->_unlisted & hook) || (c->_unhooked & hook)) continue;
    std::vector<Component*>& list = Hooked(hook);
    list.insert(std::upper_bound(list.begin(), list.end(), c, RunsBefore), c);
  }
  c->_unlisted = 0;
  ++_relisted;
}

void World::RunAsNew(GameObject& object) {
  object.VisitSubtree<Component>(true, [this](Component* c) {
    // Out of each list it is on, and back at its new place: the lists stay in order.
    std::vector<Component*>* lists[] = {&_components, &_fixedUpdaters, &_updaters, &_lateUpdaters};
    bool listed[4] = {};
    for (int i = 0; i < 4; ++i) {
      auto it = std::find(lists[i]->begin(), lists[i]->end(), c);
      if (it == lists[i]->end()) continue;
      lists[i]->erase(it);
      listed[i] = true;
    }
    c->_sequence = _nextSequence++;
    for (int i = 0; i < 4; ++i)
      if (listed[i])
        lists[i]->insert(std::upper_bound(lists[i]->begin(), lists[i]->end(), c, RunsBefore), c);
  });
  ++_relisted;
}

void World::Register(Component* component) {
  component->_world = this;
  component->_sequence = _nextSequence++;
  for (auto* list : {&_components, &_fixedUpdaters, &_updaters, &_lateUpdaters})
    list->insert(std::upper_bound(list->begin(), list->end(), component, RunsBefore), component);
  // Room for a pass's walk, so that passes in play allocate nothing.
  if (_rest.capacity() < _components.size()) _rest.reserve(_components.capacity());
  if (_building > 0)
    _pendingCreate.push_back(component);
  else
    NotifyCreated(component);
}

void World::NotifyCreated(Component* c) {
  if (c->_created || c->_destroying) return;
  c->_created = true;
  Guarded(c, "OnCreate", [&] { c->OnCreate(); });
  if (!c->_destroying && c->_enabled && c->_gameObject->ActiveInHierarchy() && !c->_enabledNow) {
    c->MarkEnabledNow();
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
  }
}

void World::EndBuild() {
  if (--_building > 0) return;
  // Components added by OnCreate land here too and are created in turn.
  for (size_t i = 0; i < _pendingCreate.size(); ++i) NotifyCreated(_pendingCreate[i]);
  _pendingCreate.clear();
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->_destroying) return;
  if (delay > 0) {
    _delayed.push_back({object, Time::GameTimeDouble() + delay});
    return;
  }
  object->_destroying = true;
  _destroyQueue.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->_destroying) return;
  component->_destroying = true;
  _componentDestroyQueue.push_back(component);
}

void World::KeepAcrossLoads(GameObject* object) {
  if (object->Parent()) {
    Log::Warning("Only root objects can survive scene loads: {0}", object->Name());
    return;
  }
  object->_survives = true;
}

void World::RequestLoad(const std::string& name) {
  if (!SceneManager::Has(name)) {
    Log::Error("Scene {0} is not registered; staying in {1}", name, _sceneName);
    return;
  }
  _pendingLoad = name;
}

bool World::LoadNow(const std::string& name) {
  const SceneManager::Builder* builder = SceneManager::Find(name);
  if (!builder) {
    Log::Error("Scene {0} is not registered; staying in {1}", name, _sceneName);
    return false;
  }
  if (_inFrame || _passes > 0 || _loading) {
    Log::Warning("Scene {0} asked to load during a frame; it loads at the frame's end", name);
    _pendingLoad = name;
    return true;
  }
  _loading = true;
  ForEachSystem("SceneUnloading", [](EngineSystem& s) { s.SceneUnloading(); });
  DestroyRoots(true);
  Compact();
  _sceneName = name;
  ++_sceneLoads;
  Time::MarkLevelLoaded();
  BeginBuild();
  try {
    (*builder)();
  } catch (const std::exception& e) {
    Log::Error("Building scene {0} failed: {1}", name, e.what());
  } catch (...) {
    Log::Error("Building scene {0} failed", name);
  }
  EndBuild();
  ForEachSystem("SceneLoaded", [](EngineSystem& s) { s.SceneLoaded(); });
  _loading = false;
  return true;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> roots;
  for (const auto& o : _objects)
    if (!o->_parent && o->IsAlive()) roots.push_back(o.get());
  return roots;
}

GameObject* World::Find(const std::string& name) const {
  for (const auto& o : _objects)
    if (!o->_destroying && o->IsAlive() && o->_name == name && o->ActiveInHierarchy())
      return o.get();
  return nullptr;
}

template <typename Fn>
void World::ForEachLive(uint8_t hook, Fn&& fn) {
  PassScope pass(_passes);
  const uint64_t due = Component::_startsDue;
  const bool starting = due != _startsSeen;
  _startsSeen = due;
  // A component leaves a hook's list once that hook has run on it, so after it started, or
  // while it is off, until it is switched on again: each list holds, in their places, all that
  // may run or start in that pass.
  std::vector<Component*>& list = hook ? Hooked(hook) : _components;
  if (!hook && !starting) return;
  // A snapshot: components added during the phase first run in the next frame.
  const uint64_t firstAdded = _nextSequence;
  _scratch.assign(list.begin(), list.end());
  uint64_t relisted = _relisted;
  const Component* last = nullptr;
  bool drop = false;
  for (size_t i = 0; i < _scratch.size(); ++i) {
    if (_relisted != relisted) {
      // A hook switched on components that the list had dropped: the rest of the walk takes them
      // in their places, as a walk over every component would.
      relisted = _relisted;
      auto from =
          last ? std::upper_bound(list.begin(), list.end(), last, RunsBefore) : list.begin();
      _rest.clear();
      for (auto it = from; it != list.end(); ++it)
        if ((*it)->_sequence < firstAdded) _rest.push_back(*it);
      _scratch.swap(_rest);
      i = 0;
      if (_scratch.empty()) break;
    }
    Component* c = _scratch[i];
    last = c;
    if (!c->_created || c->_destroying || !c->_enabledNow || c->_gameObject->_destroying) {
      if (!c->_enabledNow) drop = true;
      continue;
    }
    if (!c->_started) {
      c->_started = true;
      Guarded(c, "OnStart", [&] { c->OnStart(); });
      if (c->_destroying || !c->_enabledNow) continue;
    }
    fn(c);
    if (c->_unhooked & hook) drop = true;
  }
  if (!drop || !hook) return;
  std::erase_if(list, [hook](Component* c) {
    if (c->_unhooked & hook) return true;
    if (c->_enabledNow) return false;
    c->_unlisted |= hook;
    return true;
  });
}

void World::StartPending() {
  ForEachLive(0, [](Component*) {});
}

void World::FixedUpdate() {
  ForEachLive(Component::kFixedUpdateHook,
              [](Component* c) { Guarded(c, "OnFixedUpdate", [&] { c->OnFixedUpdate(); }); });
}

void World::Update() {
  ForEachLive(Component::kUpdateHook,
              [](Component* c) { Guarded(c, "OnUpdate", [&] { c->OnUpdate(); }); });
}

void World::LateUpdate() {
  ForEachLive(Component::kLateUpdateHook,
              [](Component* c) { Guarded(c, "OnLateUpdate", [&] { c->OnLateUpdate(); }); });
}

void World::RunRoutines() {
  PassScope pass(_passes);
  _routines.Tick();
}

void World::RunEndOfFrameRoutines() {
  PassScope pass(_passes);
  _routines.TickEndOfFrame();
}

void World::ProcessDelayed() {
  double now = Time::GameTimeDouble();
  // Destroy with no delay only queues the object, so the list can be filtered in one pass.
  auto done = [now, this](const Delayed& d) {
    if (!d.object) return true;
    if (d.at > now) return false;
    Destroy(d.object.Get(), 0);
    return true;
  };
  _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(), done), _delayed.end());
}

void World::EndFrame() {
  ProcessDelayed();
  // Destroying may ask for more destruction (OnDestroy hooks); go until nothing is left.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    auto components = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    for (const Ref<Component>& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      GameObject* owner = c->_gameObject;
      RunExitHooks(c);
      _routines.StopAll(c);
      Unlist(c);
      auto& list = owner->_components;
      list.erase(
          std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
          list.end());
    }
    auto objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    // Objects whose parent went first are already gone and read as none.
    for (const Ref<GameObject>& o : objects)
      if (o) DestroyNow(o.Get());
    Compact();
  }
  _inFrame = false;
  if (!_pendingLoad.empty()) {
    std::string name = std::move(_pendingLoad);
    _pendingLoad.clear();
    LoadNow(name);
  }
}

void World::RunExitHooks(Component* c) {
  if (c->_enabledNow) {
    c->_enabledNow = false;
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
  }
  if (c->_created && !c->_destroyed) {
    c->_destroyed = true;
    Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
  }
}

void World::DestroyNow(GameObject* root) {
  std::vector<GameObject*> subtree{root};
  std::unordered_set<GameObject*> inSubtree{root};
  // Exit hooks may create objects under the dying ones or move objects into them; those go
  // too, so gather and run hooks until a pass finds nothing new.
  size_t hooked = 0;
  while (true) {
    for (size_t i = 0; i < subtree.size(); ++i)
      for (GameObject* child : subtree[i]->_children)
        if (inSubtree.insert(child).second) subtree.push_back(child);
    if (hooked == subtree.size()) break;
    size_t end = subtree.size();
    for (size_t i = hooked; i < end; ++i) subtree[i]->_destroying = true;
    for (size_t i = hooked; i < end; ++i) {
      GameObject* o = subtree[i];
      // By index: a hook may add a component to its own object.
      for (size_t k = 0; k < o->_components.size(); ++k) {
        Component* c = o->_components[k].get();
        RunExitHooks(c);
        c->_destroying = true;
      }
    }
    hooked = end;
  }
  // After every hook has run, since a hook may start a routine anywhere in the subtree.
  for (GameObject* o : subtree) _routines.StopAllOn(o);
  // The root, and anything a hook moved out of the subtree, leaves its live parent.
  for (GameObject* o : subtree) {
    if (!o->_parent || inSubtree.count(o->_parent)) continue;
    auto& siblings = o->_parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
    o->_parent = nullptr;
  }
  for (GameObject* o : subtree) {
    o->MarkDead();
    for (auto& c : o->_components) c->MarkDead();
  }
  for (auto* list : {&_components, &_fixedUpdaters, &_updaters, &_lateUpdaters})
    std::erase_if(*list, [](const Component* c) { return !c->IsAlive(); });
  _needsCompact = true;
}

void World::DestroyRoots(bool keepSurvivors) {
  // OnDestroy hooks may create new roots as the others go; those go as well.
  for (bool any = true; any;) {
    any = false;
    for (GameObject* root : Roots()) {
      if (keepSurvivors && root->_survives) continue;
      DestroyNow(root);
      any = true;
    }
  }
}

void World::Compact() {
  if (!_needsCompact) return;
  _needsCompact = false;
  _objects.erase(
      std::remove_if(_objects.begin(), _objects.end(), [](const auto& o) { return !o->IsAlive(); }),
      _objects.end());
}

void World::AddSystem(EngineSystem* system) {
  if (system && !HasSystem(system)) _systems.push_back(system);
}

void World::RemoveSystem(EngineSystem* system) {
  if (!system) return;
  if (_systemPasses > 0)
    std::replace(_systems.begin(), _systems.end(), system, static_cast<EngineSystem*>(nullptr));
  else
    std::erase(_systems, system);
}

bool World::HasSystem(const EngineSystem* system) const {
  return system && std::find(_systems.begin(), _systems.end(), system) != _systems.end();
}

}  // namespace engine
