#include "input/keyboard_button.h"

#include "core/update_tracker.h"
#include "engine/scene/time.h"

namespace Vantrel {

void KeyboardButton::DoUpdate() {
  if (engine::Input::GetKeyDown(_keyCode)) _lastPressedTime = engine::Time::RealTime();
  if (engine::Input::GetKeyUp(_keyCode)) _lastReleasedTime = engine::Time::RealTime();
}

void KeyboardButton::DoFixedUpdate() {
  DoUpdate();
}

// A key never seen going down answers false whatever the device says, so a key held since
// before the scene started does not count.
bool KeyboardButton::Check() {
  if (_lastPressedTime < 0) return false;
  if (UpdateTracker::IsFixedUpdate()) return _lastPressedTime > _lastReleasedTime;
  return engine::Input::GetKey(_keyCode);
}

bool KeyboardButton::Pressed() {
  if (_lastPressedTime < 0) return false;
  if (UpdateTracker::IsFixedUpdate())
    return _lastPressedTime > UpdateTracker::LastFixedUpdateTime();
  return engine::Input::GetKeyDown(_keyCode);
}

bool KeyboardButton::Released() {
  if (_lastReleasedTime < 0) return false;
  if (UpdateTracker::IsFixedUpdate())
    return _lastReleasedTime > UpdateTracker::LastFixedUpdateTime();
  return engine::Input::GetKeyUp(_keyCode);
}

}  // namespace Vantrel
