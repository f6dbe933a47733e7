#pragma once
// Component lookup for companions a component cannot work without. A missing one is a fault of
// the scene data: it is logged ("Missing required component {0} for {1}") and the caller gets
// nullptr, which it must tolerate.

#include "core/type_name.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vantrel {

template <typename T>
T* GetRequiredComponent(const engine::GameObject& object) {
  if (T* found = object.Get<T>()) return found;
  engine::Log::Error("Missing required component {0} for {1}", FullTypeName<T>(),
                     object.ToString());
  return nullptr;
}

template <typename T>
T* GetRequiredComponent(const engine::Component& component) {
  return GetRequiredComponent<T>(component.gameObject());
}

template <typename T>
T* GetRequiredComponent(const engine::Transform& transform) {
  return GetRequiredComponent<T>(transform.gameObject());
}

}  // namespace Vantrel
