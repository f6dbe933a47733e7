#pragma once
// Records which update phase is running and when the physics steps ran, for the input buttons
// and movers that work in either phase. One scene-surviving instance, made on the first query;
// it runs before every other component in each phase, so a component that asks from its own
// hook sees that hook's phase.

#include <cstdint>

#include "engine/scene/component.h"

namespace Vantrel {

class UpdateTracker : public engine::Component {
 public:
  enum class UpdateType : int32_t { Frame = 0, Physics = 1, LateFrame = 2 };

  // Lower than anything else in the game, so the tracker marks each phase first.
  static constexpr int kExecutionOrder = -1000000;

  static UpdateType CurrentType();
  static bool IsFixedUpdate();
  // Real time of the physics step before the most recent one; -1 until two steps have run.
  static float LastFixedUpdateTime();

  int ExecutionOrder() const override { return kExecutionOrder; }

 protected:
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFixedUpdate() override;

 private:
  static UpdateTracker& _instance();

  UpdateType _updateType = UpdateType::Frame;
  float _lastFixedUpdateTime = -1;
  float _currentFixedUpdateTime = -1;
};

}  // namespace Vantrel
