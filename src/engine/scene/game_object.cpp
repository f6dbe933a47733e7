#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/detail/guarded.h"
#include "engine/scene/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : _world(&world), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
  MarkDead();
  // Components go while the name, transform and other members still exist, since members are
  // destroyed only after this body.
  _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

// An object, its components and their routines belong to the world that made it, whichever
// world is current when they are asked for.
void GameObject::Destroy(GameObject* object, float delay) {
  if (object) object->_world->Destroy(object, delay);
}

void GameObject::Destroy(Component* component) {
  if (component) component->gameObject()._world->Destroy(component);
}

void GameObject::KeepAcrossLoads(GameObject* object) {
  if (object) object->_world->KeepAcrossLoads(object);
}

// One inactive ancestor is enough to make the whole branch below it inactive.
bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->_parent)
    if (!o->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActivation();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= 32) {
    Log::Error("Layer {0} is out of range for {1}", layer, _name);
    return;
  }
  _layer = layer;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Walks up from the new parent; meeting this object, even as the parent itself, would close a
  // loop and make the upward walks endless.
  for (GameObject* p = parent; p; p = p->_parent) {
    if (p == this) {
      Log::Error("Cannot parent {0} under its own child", _name);
      return;
    }
  }
  // World placement is read before the link changes, because afterwards it would be worked out
  // from the new parent.
  Vector3 position = _transform.Position();
  float rotation = _transform.Rotation();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  ++_hierarchyVersion;
  // Needed even when the local values stay, as the world placement now depends on another parent.
  _transform.MarkDirty();
  if (worldPositionStays) {
    _transform.SetPosition(position);
    _transform.SetRotation(rotation);
  }
  // The new ancestors may differ in activity from the old ones, so hooks may be due.
  RefreshActivation();
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (GameObject* child : _children)
    if (child->_name == name) return child;
  return nullptr;
}

GameObject* GameObject::FindInChildren(const std::string& name) {
  if (_name == name) return this;
  for (GameObject* child : _children)
    if (GameObject* found = child->FindInChildren(name)) return found;
  return nullptr;
}

void GameObject::AddComponentInternal(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  _world->Register(raw);
}

void GameObject::RefreshActivation() {
  if (!ActiveInHierarchy()) _world->Routines().StopAllOn(this);
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (!c->_created || c->_destroying) continue;
    // Asked afresh for each component: an earlier one's hook may have switched the object.
    bool should = c->_enabled && ActiveInHierarchy();
    if (should == c->_enabledNow) continue;
    if (should) {
      c->MarkEnabledNow();
      detail::Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    } else {
      c->_enabledNow = false;
      detail::Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
  }
  // Walked from a copy, since a hook may reparent a child. The copies of every level share one
  // stack that keeps its storage, so switching a figure on and off allocates nothing.
  static std::vector<GameObject*> pending;
  size_t base = pending.size();
  pending.insert(pending.end(), _children.begin(), _children.end());
  size_t end = pending.size();
  for (size_t i = base; i < end; ++i) pending[i]->RefreshActivation();
  pending.resize(base);
}

}  // namespace engine
