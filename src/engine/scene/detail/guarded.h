#pragma once
// Inside the scene module only: how every component hook is run. A fault in one component's
// hook is logged with the component and hook names, and the caller goes on.

#include <exception>

#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace engine::detail {

template <typename Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error("Exception in {0}.{1}: {2}", c->TypeName(), hook, e.what());
  } catch (...) {
    Log::Error("Exception in {0}.{1}", c->TypeName(), hook);
  }
}

}  // namespace engine::detail
