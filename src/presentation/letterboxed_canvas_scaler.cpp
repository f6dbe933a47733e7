/*
 * Each late update finds the canvas's camera, reads the letterboxer on it and copies that fit into
 * the canvas scaler, so a reshaped window or a changed camera is picked up in the same frame.
 */
#include "presentation/letterboxed_canvas_scaler.h"

#include "core/get_required_component.h"
#include "engine/render/camera.h"
#include "presentation/automatic_letterboxer.h"

namespace Vantrel {

void LetterboxedCanvasScaler::OnCreate() {
  _scaler = GetRequiredComponent<engine::CanvasScaler>(gameObject());
  _canvas = GetRequiredComponent<engine::Canvas>(gameObject());
}

void LetterboxedCanvasScaler::OnLateUpdate() {
  if (!_scaler || !_canvas) return;
  // The engine's canvases are all screen-space, so there is no world-space canvas to skip.
  engine::Camera* camera = nullptr;
  if (_canvas->GetRenderMode() == engine::RenderMode::ScreenSpaceCamera)
    camera = _canvas->WorldCamera();
  // Reached with null by overlay canvases and by camera canvases that have no camera set.
  if (!camera) camera = engine::Camera::Main();
  if (!camera) return;
  _scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  auto* letterboxer = GetRequiredComponent<AutomaticLetterboxer>(camera->gameObject());
  if (!letterboxer) return;
  _scaler->SetReferenceResolution(letterboxer->BaseResolution());
  // 0 matches the width, 1 the height. A 640 x 1136 base at aspect 0.45 needs a half height of 320
  // / 0.45 = 711, more than 568, so the width is matched.
  _scaler->SetMatchWidthOrHeight(letterboxer->UsingHeight() ? 0.0f : 1.0f);
}

}  // namespace Vantrel
