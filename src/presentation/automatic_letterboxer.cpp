/*
 * Keeps the whole base resolution inside an orthographic camera's view by recomputing the camera's
 * size from its current aspect, at creation and again every frame, so a change of aspect is
 * followed.
 */
#include "presentation/automatic_letterboxer.h"

#include <algorithm>

#include "core/get_required_component.h"
#include "engine/scene/game_object.h"

namespace Vantrel {

float AutomaticLetterboxer::FitSize(engine::Vector2 base, float aspect) {
  // The larger need wins: for a base of 320 by 180 at aspect 1.6 the width needs 100 and the
  // height 90, giving 100.
  return std::max(base.x * 0.5f / aspect, base.y * 0.5f);
}

bool AutomaticLetterboxer::UsingHeight(engine::Vector2 base, float aspect) {
  return base.y * 0.5f < base.x * 0.5f / aspect;
}

bool AutomaticLetterboxer::UsingHeight() const {
  return _camera && UsingHeight(_baseResolution, _camera->Aspect());
}

void AutomaticLetterboxer::ConstructAutomaticLetterboxer() {
  _camera = GetRequiredComponent<engine::Camera>(gameObject());
}

void AutomaticLetterboxer::OnCreate() {
  ConstructAutomaticLetterboxer();
  // Fitting at once means whatever reads the camera before the first frame sees the fit.
  Fit();
}

void AutomaticLetterboxer::OnUpdate() {
  Fit();
}

void AutomaticLetterboxer::Fit() {
  if (_camera) _camera->SetOrthographicSize(FitSize(_baseResolution, _camera->Aspect()));
}

}  // namespace Vantrel
