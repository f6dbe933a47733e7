#pragma once
// Switches the UI graphic on its object on for the first half of every `_blinkInterval` and off
// for the second, on real time by default so that it keeps blinking while the game is paused.

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"

namespace Vantrel {

class BlinkingGraphic : public engine::Component {
 public:
  float _blinkInterval = 1;
  bool _useUnscaledTime = true;

 protected:
  void ConstructBlinkingText();
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Graphic> _graphic;
};

}  // namespace Vantrel
