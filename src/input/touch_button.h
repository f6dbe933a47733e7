#pragma once
// An on-screen button for a control name: a UI element that takes pointer presses. It binds
// itself to `_control` when created and unbinds when destroyed.

#include <string>

#include "engine/scene/component.h"
#include "input/input_manager.h"

namespace Vantrel {

class TouchButton : public engine::Component, public engine::IPointerHandler, public IButton {
 public:
  std::string _control;

  void DoUpdate() override {}
  void DoFixedUpdate() override {}
  bool Check() override;
  bool Pressed() override;
  bool Released() override;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 protected:
  void ConstructTouchButton();
  void OnCreate() override;
  void OnDestroy() override;

 private:
  float _lastPressedTime = -1;
  float _lastReleasedTime = -1;
  bool _bound = false;
};

}  // namespace Vantrel
