#pragma once
// A scene object: a name, an active flag, a layer, a parent and children, a Transform and its
// components. Objects are made with GameObject::Create (or from a template through Resources)
// and go with GameObject::Destroy, which takes effect at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  // Makes a new, active object in the loaded scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Destroys the object (with its children) or component at the end of this frame, or after
  // `delay` seconds of game time.
  static void Destroy(GameObject* object, float delay = 0);
  static void Destroy(Component* component);
  // Marks a root object so that it survives scene loads.
  static void KeepAcrossLoads(GameObject* object);
  // Counts every change of parent anywhere, so that what is cached about the hierarchy (which
  // body carries which) knows when to look again.
  static uint64_t HierarchyVersion() { return _hierarchyVersion; }

  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  std::string ToString() const { return _name; }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  int Layer() const { return _layer; }
  void SetLayer(int layer);

  bool Survives() const { return _survives; }
  bool IsDestroying() const { return _destroying; }

  GameObject* Parent() const { return _parent; }
  const std::vector<GameObject*>& Children() const { return _children; }
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // The first direct child with that name, or nullptr.
  GameObject* FindChild(const std::string& name) const;
  // The first object with that name in this object's subtree (itself included), or nullptr.
  GameObject* FindInChildren(const std::string& name);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);

  template <typename T>
  T* Get() const;
  template <typename T>
  std::vector<T*> GetAll() const;
  // Calls fn(T*) for each component GetAll would list, in the same order, without a new list.
  template <typename T, typename Fn>
  void ForEach(Fn&& fn) const;
  template <typename T>
  T* GetInChildren(bool includeInactive = false);
  template <typename T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false);
  template <typename T>
  T* GetInParent();
  // Calls fn(T*) for each component GetAllInChildren would list, in the same order, without
  // gathering them into a new list.
  template <typename T, typename Fn>
  void VisitSubtree(bool includeInactive, Fn&& fn);

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  static inline uint64_t _hierarchyVersion = 0;
  friend class World;
  friend class Component;
  friend class Transform;

  GameObject(World& world, std::string name);
  void AddComponentInternal(std::unique_ptr<Component> component);
  // Calls OnEnable/OnDisable wherever the active-and-enabled state changed in this subtree.
  void RefreshActivation();

  World* _world;  // the world that made it
  std::string _name;
  Transform _transform;
  bool _activeSelf = true;
  bool _survives = false;
  bool _destroying = false;
  int _layer = 0;
  GameObject* _parent = nullptr;
  std::vector<GameObject*> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  AddComponentInternal(std::move(component));
  return raw;
}

template <typename T>
T* GameObject::Get() const {
  for (const auto& c : _components)
    if (!c->_destroying)
      if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetAll() const {
  std::vector<T*> result;
  for (const auto& c : _components)
    if (!c->_destroying)
      if (T* t = dynamic_cast<T*>(c.get())) result.push_back(t);
  return result;
}

template <typename T, typename Fn>
void GameObject::ForEach(Fn&& fn) const {
  for (const auto& c : _components)
    if (!c->_destroying)
      if (T* t = dynamic_cast<T*>(c.get())) fn(t);
}

template <typename T, typename Fn>
void GameObject::VisitSubtree(bool includeInactive, Fn&& fn) {
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (const auto& c : _components)
    if (!c->_destroying)
      if (T* t = dynamic_cast<T*>(c.get())) fn(t);
  for (GameObject* child : _children) child->VisitSubtree<T>(includeInactive, fn);
}

template <typename T>
T* GameObject::GetInChildren(bool includeInactive) {
  // Breadth matters little here; depth-first from this object, itself first.
  if (includeInactive || ActiveInHierarchy())
    if (T* t = Get<T>()) return t;
  for (GameObject* child : _children)
    if (T* t = child->GetInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetAllInChildren(bool includeInactive) {
  std::vector<T*> result;
  VisitSubtree<T>(includeInactive, [&](T* t) { result.push_back(t); });
  return result;
}

template <typename T>
T* GameObject::GetInParent() {
  for (GameObject* o = this; o; o = o->_parent)
    if (T* t = o->Get<T>()) return t;
  return nullptr;
}

}  // namespace engine
