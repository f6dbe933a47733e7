/*
 * Builds each tween from a getter, a setter, an end value and a duration, and hands the Tween back
 * so that the caller can add easing or a completion call. The getter gives 0 once the target is
 * gone.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_transform.h"

namespace engine {

// Each tween reaches its target through a Ref, so a setter that outlives it does nothing.
Tween& TweenAlpha(CanvasGroup* group, float to, float duration) {
  Ref<CanvasGroup> ref = group;
  return Tweens::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                    [ref](float a) {
                      if (ref) ref->SetAlpha(a);
                    },
                    to, duration)
      .SetLink(group);
}

Tween& TweenAlpha(Graphic* graphic, float to, float duration) {
  Ref<Graphic> ref = graphic;
  return Tweens::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                    [ref](float a) {
                      if (ref) ref->SetAlpha(a);
                    },
                    to, duration)
      .SetLink(graphic);
}

// Moves y alone through SetAnchoredY, so an x set while the tween runs is kept.
Tween& TweenAnchoredY(UiTransform* ui, float to, float duration) {
  Ref<UiTransform> ref = ui;
  return Tweens::To([ref] { return ref ? ref->AnchoredY() : 0.0f; },
                    [ref](float y) {
                      if (ref) ref->SetAnchoredY(y);
                    },
                    to, duration)
      .SetLink(ui);
}

}  // namespace engine
