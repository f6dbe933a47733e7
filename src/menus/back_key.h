#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace purrkin {

// Esc in a menu scene goes back one step: the scene gives the step (the level select's and
// the credits' back, the main menu's quit). It acts once; the step leaves the scene.
class BackKey : public engine::Component {
 public:
  std::function<void()> Back;

 protected:
  void OnUpdate() override;
};

}  // namespace purrkin
