#pragma once
// A keyboard key as a button. It remembers when the key last went down and up (real time), so
// that a physics step can tell whether it went down since the previous step.

#include "engine/scene/input.h"
#include "input/input_manager.h"

namespace Vantrel {

class KeyboardButton : public IButton {
 public:
  explicit KeyboardButton(engine::Key keyCode) : _keyCode(keyCode) {}

  void DoUpdate() override;
  void DoFixedUpdate() override;
  bool Check() override;
  bool Pressed() override;
  bool Released() override;

  engine::Key KeyCode() const { return _keyCode; }

 private:
  engine::Key _keyCode;
  float _lastPressedTime = -1;
  float _lastReleasedTime = -1;
};

}  // namespace Vantrel
