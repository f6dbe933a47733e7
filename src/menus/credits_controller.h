/*
 * The credits scene's component, with one action that returns to the menu.
 */
#pragma once

#include "engine/scene/component.h"

namespace purrkin {

class CreditsController : public engine::Component {
 public:
  void Back();
};

}  // namespace purrkin
