/*
 * Stores the place at creation and each frame writes that place plus an offset computed from scene
 * time. Nothing accumulates, so there is no drift, but a move made by other code is overwritten at
 * the next update.
 */
#include "presentation/sine_mover.h"

#include <cmath>
#include <numbers>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_transform.h"

namespace Vantrel {

engine::Vector3 SineMover::LocalPosition() const {
  if (auto* ui = gameObject().Get<engine::UiTransform>())
    return {ui->AnchoredPosition(), transform().LocalPosition().z};
  return transform().LocalPosition();
}

void SineMover::SetLocalPosition(engine::Vector3 p) {
  if (auto* ui = gameObject().Get<engine::UiTransform>()) {
    // The anchored position has no depth, so the z part of the sway is dropped for UI elements.
    ui->SetAnchoredPosition(p.xy());
    return;
  }
  transform().SetLocalPosition(p);
}

void SineMover::ConstructSineMover() {
  _initialPosition = LocalPosition();
}

void SineMover::OnCreate() {
  ConstructSineMover();
}

void SineMover::OnUpdate() {
  // A zero period would divide by zero below; the object holds its place instead.
  if (_period == 0) return;
  float s = std::sin(2 * std::numbers::pi_v<float> * engine::Time::TimeSinceLevelLoad() / _period);
  // One-directional sway maps -1..1 to 0..1, so at time 0 the object is already halfway, at f =
  // 0.5.
  float f = _bidirectional ? s : s * 0.5f + 0.5f;
  engine::Vector3 p = _initialPosition;
  SetLocalPosition({p.x + _amount.x * f, p.y + _amount.y * f, p.z + _amount.z * f});
}

}  // namespace Vantrel
