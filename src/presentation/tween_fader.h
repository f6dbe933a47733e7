#pragma once
// Pulses the alpha of its object for ever: fully `_maxAlpha` at once, then back and forth to
// `_minAlpha` over `_fadeDuration` a leg. A UI element fades through its CanvasGroup (or its
// Graphic when it has none); a scene object through its SpriteRenderer.

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Vantrel {

class TweenFader : public engine::Component {
 public:
  float _minAlpha = 0;
  float _maxAlpha = 1;
  float _fadeDuration = 1;
  engine::Ease _tweenType = engine::Ease::InOutSine;

 protected:
  void OnStart() override;

 private:
  engine::Tween* FadeTo(float alpha, float duration);
};

}  // namespace Vantrel
