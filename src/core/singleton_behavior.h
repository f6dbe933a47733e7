#pragma once
// The single, lazily made, scene-surviving instance of a component type T. The first Get makes
// it, from the template at a resource path ("Vantrel/AudioManager") or, with the empty path, as
// a bare object named "[Singleton] " + T's full name. An instance whose object was destroyed
// reads as none, so the next Get makes a fresh one.

#include <string>

#include "core/type_name.h"
#include "core/utils.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace Vantrel {

template <typename T>
class SingletonBehavior {
 public:
  static constexpr const char* kNamePrefix = "[Singleton] ";

  static T* Get(const std::string& templatePath = "") {
    if (!Exists()) CreateInstance(templatePath);
    return _instance.Get();
  }

  static void CreateInstance(const std::string& templatePath = "") {
    if (Exists()) return;
    engine::GameObject* object = nullptr;
    if (!templatePath.empty()) {
      object = Utils::InstantiateTemplate(templatePath);
      if (object) object->SetName(kNamePrefix + object->Name());
    }
    // A missing template has already been logged; a bare object keeps the service usable.
    if (!object) object = engine::GameObject::Create(kNamePrefix + FullTypeName<T>());
    engine::GameObject::KeepAcrossLoads(object);
    T* component = object->Get<T>();
    if (!component) component = object->AddComponent<T>();
    _instance = component;
  }

  static bool Exists() {
    T* instance = _instance.Get();
    return instance && !instance->gameObject().IsDestroying();
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Vantrel
