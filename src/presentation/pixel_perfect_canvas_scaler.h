#pragma once
// Gives a UI canvas a whole-number scale: as many screen pixels per canvas unit as the main
// camera shows per world unit, rounded half to even, so pixel art in the UI stays crisp next
// to the world. Needs a CanvasScaler (in constant pixel size mode) beside it.

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"

namespace Vantrel {

class PixelPerfectCanvasScaler : public engine::Component {
 public:
  // Pixel height * 0.5 / orthographic size, rounded to the nearest whole number with halves
  // going to the even neighbour (2.5 -> 2, 3.5 -> 4), and never below 1.
  static float PixelScale(int pixelHeight, float orthographicSize);
  static float RoundHalfToEven(float value);

 protected:
  void OnCreate() override;
  void OnLateUpdate() override { Resize(); }

 private:
  void Resize();

  engine::Ref<engine::CanvasScaler> _scaler;
};

}  // namespace Vantrel
