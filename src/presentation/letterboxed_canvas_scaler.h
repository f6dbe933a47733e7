#pragma once
// Makes a UI canvas scale with the same base picture as the letterboxer on its camera, matching
// the width or the height as the letterboxer does, so the UI grows and shrinks with the play
// area. Recomputed after every frame's updates; needs a Canvas and a CanvasScaler beside it
// and an AutomaticLetterboxer on the canvas's camera (the main camera for overlay canvases).

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"

namespace Vantrel {

class LetterboxedCanvasScaler : public engine::Component {
 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  engine::Ref<engine::CanvasScaler> _scaler;
  engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Vantrel
