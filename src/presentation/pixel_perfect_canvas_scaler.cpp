/*
 * Derives the canvas scale from the main camera's pixels per world unit in each late update, so
 * camera changes made during the updates count in the same frame.
 */
#include "presentation/pixel_perfect_canvas_scaler.h"

#include <cmath>

#include "core/get_required_component.h"
#include "engine/render/camera.h"

namespace Vantrel {

float PixelPerfectCanvasScaler::RoundHalfToEven(float value) {
  float whole = std::trunc(value);
  // Exactly halfway: halving, rounding and doubling lands on an even number, so 2.5 goes 1.25, 1,
  // 2 and 3.5 goes 1.75, 2, 4.
  if (std::fabs(value - whole) == 0.5f) return 2.0f * std::round(value * 0.5f);
  return std::round(value);
}

float PixelPerfectCanvasScaler::PixelScale(int pixelHeight, float orthographicSize) {
  // The negated test catches NaN as well as zero and negative sizes.
  if (!(orthographicSize > 0)) return 1;
  // 1136 pixels at size 284 give 568 / 284 = 2 pixels per unit.
  float scale = RoundHalfToEven(float(pixelHeight) * 0.5f / orthographicSize);
  // A window smaller than the view in pixels would round to 0 and hide the UI.
  return scale < 1 ? 1 : scale;
}

void PixelPerfectCanvasScaler::OnCreate() {
  _scaler = GetRequiredComponent<engine::CanvasScaler>(gameObject());
}

void PixelPerfectCanvasScaler::Resize() {
  engine::Camera* camera = engine::Camera::Main();
  if (!_scaler || !camera) return;
  float scale = PixelScale(camera->PixelHeight(), camera->OrthographicSize());
  if (_scaler->ScaleFactor() != scale) _scaler->SetScaleFactor(scale);
}

}  // namespace Vantrel
