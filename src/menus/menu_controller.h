#pragma once

#include "engine/scene/component.h"

namespace purrkin {

// Brings normal time back in the menus (quitting a paused game leaves the time scale at 0).
class MenuController : public engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace purrkin
