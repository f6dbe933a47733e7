/*
 * Turns pointer events into button state that is read by polling. The down and up handlers only
 * stamp the real time, and the queries compare those stamps with each other, with the last fixed
 * update or with the clock now. The control is bound on creation and unbound on destruction.
 */
#include "input/touch_button.h"

#include "core/update_tracker.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"

namespace Vantrel {

void TouchButton::ConstructTouchButton() {
  InputManager::AddBinding(_control, this);
  _bound = true;
}

void TouchButton::OnCreate() {
  ConstructTouchButton();
}

void TouchButton::OnDestroy() {
  // A manager that was never made has nothing of ours to forget; do not make one now.
  if (_bound && InputManager::Exists()) InputManager::RemoveBinding(_control, this);
  _bound = false;
}

void TouchButton::OnPointerDown(const engine::PointerEvent&) {
  _lastPressedTime = engine::Time::RealTime();
}

void TouchButton::OnPointerUp(const engine::PointerEvent&) {
  _lastReleasedTime = engine::Time::RealTime();
}

bool TouchButton::Check() {
  if (_lastPressedTime < 0) return false;
  // A first press at 2.0 is held, since the release stamp is still -1; equal stamps count as
  // released.
  return _lastPressedTime > _lastReleasedTime;
}

bool TouchButton::Pressed() {
  if (_lastPressedTime < 0) return false;
  if (UpdateTracker::IsFixedUpdate()) {
    engine::Log::Info("check for press: {0} {1}", _lastPressedTime,
                      UpdateTracker::LastFixedUpdateTime());
    return _lastPressedTime >= UpdateTracker::LastFixedUpdateTime();
  }
  // Outside a fixed update this holds only until the clock moves past the stamp.
  return _lastPressedTime >= engine::Time::RealTime();
}

bool TouchButton::Released() {
  if (_lastReleasedTime < 0) return false;
  if (UpdateTracker::IsFixedUpdate())
    return _lastReleasedTime >= UpdateTracker::LastFixedUpdateTime();
  return _lastReleasedTime >= engine::Time::RealTime();
}

}  // namespace Vantrel
