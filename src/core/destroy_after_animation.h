#pragma once

#include "engine/scene/component.h"

namespace Vantrel {

class AnimatorManager;

// Destroys its object once the AnimatorManager's current state has run through.
class DestroyAfterAnimation : public engine::Component {
 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  AnimatorManager* _animatorManager = nullptr;
};

}  // namespace Vantrel
