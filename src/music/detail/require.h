#pragma once
// The component lookup the music components do when they are created: the component, or
// none with the error "Missing required component {0} for {1}".

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

namespace Vantrel::detail {

template <typename T>
T* Require(const engine::GameObject& object, const char* typeName) {
  T* found = object.Get<T>();
  if (!found) engine::Log::Error("Missing required component {0} for {1}", typeName, object.Name());
  return found;
}

}  // namespace Vantrel::detail
