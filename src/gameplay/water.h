#pragma once

#include "engine/scene/component.h"

namespace Vantrel {
class AnimatorManager;
}

namespace purrkin {

// Switches the water animation between idle and swirl as the scrubber's current rises and falls.
class Water : public engine::Component {
 public:
  bool Swirling = false;
  Vantrel::AnimatorManager* _animatorManager = nullptr;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace purrkin
