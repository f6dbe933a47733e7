/*
 * Keeps the current update phase and the times of the last two physics steps on one shared
 * component, written by its engine hooks and read by the static queries.
 */
#include "core/update_tracker.h"

#include "core/singleton_behavior.h"
#include "engine/scene/time.h"

namespace Vantrel {

// A bare scene-surviving object holding only the tracker; made again if it was destroyed.
UpdateTracker& UpdateTracker::_instance() {
  return *SingletonBehavior<UpdateTracker>::Get();
}

UpdateTracker::UpdateType UpdateTracker::CurrentType() {
  return _instance()._updateType;
}

bool UpdateTracker::IsFixedUpdate() {
  return _instance()._updateType == UpdateType::Physics;
}

float UpdateTracker::LastFixedUpdateTime() {
  return _instance()._lastFixedUpdateTime;
}

void UpdateTracker::OnUpdate() {
  _updateType = UpdateType::Frame;
}

void UpdateTracker::OnLateUpdate() {
  _updateType = UpdateType::LateFrame;
}

void UpdateTracker::OnFixedUpdate() {
  _updateType = UpdateType::Physics;
  // The old time moves down before it is overwritten: after steps at 1.00 and 1.02 this holds
  // 1.00.
  _lastFixedUpdateTime = _currentFixedUpdateTime;
  _currentFixedUpdateTime = engine::Time::RealTime();
}

}  // namespace Vantrel
