#pragma once
// Tweens of UI values, linked to the component so they stop when it goes.
//
//   TweenAlpha(group, 0, 0.5f).SetEase(Ease::InOutSine).OnComplete([] { ... });

#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class UiTransform;

Tween& TweenAlpha(CanvasGroup* group, float to, float duration);
Tween& TweenAlpha(Graphic* graphic, float to, float duration);
Tween& TweenAnchoredY(UiTransform* ui, float to, float duration);

}  // namespace engine
