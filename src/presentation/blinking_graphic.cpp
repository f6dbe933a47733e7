/*
 * Works out visibility from the clock alone and keeps no blink state, so graphics with the same
 * interval and clock blink in step.
 */
#include "presentation/blinking_graphic.h"

#include <cmath>

#include "core/get_required_component.h"
#include "engine/scene/time.h"

namespace Vantrel {

void BlinkingGraphic::ConstructBlinkingText() {
  _graphic = GetRequiredComponent<engine::Graphic>(*this);
}

void BlinkingGraphic::OnCreate() {
  ConstructBlinkingText();
}

void BlinkingGraphic::OnUpdate() {
  // A zero or negative interval leaves the graphic as it was.
  if (!_graphic || _blinkInterval <= 0) return;
  float t = _useUnscaledTime ? engine::Time::RealTime() : engine::Time::GameTime();
  // With an interval of 1, t = 2.3 leaves 0.3, below 0.5, so it is on; t = 2.7 turns it off.
  _graphic->SetEnabled(std::fmod(t, _blinkInterval) < _blinkInterval * 0.5f);
}

}  // namespace Vantrel
