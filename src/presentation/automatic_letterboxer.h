#pragma once
// Sits on a camera and fits it each frame so that the whole base picture is visible: the
// orthographic size (half the visible height) is the larger of the base height / 2 and the
// base width / 2 / aspect. A screen of another shape shows extra world above and below, or
// left and right, never less than the base picture.
//
// Add it to the play scene's camera with a base resolution of (640, 1136) and the camera at
// x = 320: the picture stays whole and centred however the window is shaped.

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace Vantrel {

class AutomaticLetterboxer : public engine::Component {
 public:
  engine::Vector2 BaseResolution() const { return _baseResolution; }
  // Scene data: the base picture in world units.
  void SetBaseResolution(engine::Vector2 resolution) { _baseResolution = resolution; }

  // True when the screen is relatively taller than the base picture: the camera shows the full
  // base width and more than the base height. False when both terms are equal.
  bool UsingHeight() const;

  // The fit for a base picture and a screen aspect (width / height).
  static float FitSize(engine::Vector2 baseResolution, float aspect);
  static bool UsingHeight(engine::Vector2 baseResolution, float aspect);

 protected:
  virtual void ConstructAutomaticLetterboxer();
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Fit();

  engine::Vector2 _baseResolution{1000, 600};
  engine::Ref<engine::Camera> _camera;
};

}  // namespace Vantrel
