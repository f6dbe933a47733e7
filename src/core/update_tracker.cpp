#include "core/update_tracker.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace Vantrel {

UpdateTracker& UpdateTracker::_instance() {
  // A bare scene-surviving object holding only the tracker; made again if it was destroyed.
  static engine::Ref<UpdateTracker> instance;
  if (!instance) {
    engine::GameObject* object = engine::GameObject::Create("[Singleton] Vantrel.UpdateTracker");
    engine::GameObject::KeepAcrossLoads(object);
    instance = object->AddComponent<UpdateTracker>();
  }
  return *instance;
}

UpdateTracker::UpdateType UpdateTracker::CurrentType() { return _instance()._updateType; }

bool UpdateTracker::IsFixedUpdate() { return _instance()._updateType == UpdateType::Physics; }

float UpdateTracker::LastFixedUpdateTime() { return _instance()._lastFixedUpdateTime; }

void UpdateTracker::OnUpdate() { _updateType = UpdateType::Frame; }

void UpdateTracker::OnLateUpdate() { _updateType = UpdateType::LateFrame; }

void UpdateTracker::OnFixedUpdate() {
  _updateType = UpdateType::Physics;
  _lastFixedUpdateTime = _currentFixedUpdateTime;
  _currentFixedUpdateTime = engine::Time::RealTime();
}

}  // namespace Vantrel
