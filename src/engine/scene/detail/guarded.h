#pragma once
// Inside the scene module only: how every component hook is run. A fault in one component's
// hook is logged with the component and hook names, and the caller goes on.

#include "engine/base/guard.h"
#include "engine/scene/component.h"

namespace engine::detail {

template <typename Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
  engine::Guarded([c] { return c->TypeName(); }, hook, std::forward<Fn>(fn));
}

}  // namespace engine::detail
