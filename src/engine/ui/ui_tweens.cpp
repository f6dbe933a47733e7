#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_transform.h"

namespace engine {

// Each tween is linked to its target and dies with it before it could reach it again, so the
// actions hold plain pointers: they fit in their std::function, and a fade takes no memory.
Tween& TweenAlpha(CanvasGroup* group, float to, float duration) {
  return Tweens::To([group] { return group ? group->Alpha() : 0.0f; },
                    [group](float a) {
                      if (group) group->SetAlpha(a);
                    },
                    to, duration)
      .SetLink(group);
}

Tween& TweenAlpha(Graphic* graphic, float to, float duration) {
  return Tweens::To([graphic] { return graphic ? graphic->Alpha() : 0.0f; },
                    [graphic](float a) {
                      if (graphic) graphic->SetAlpha(a);
                    },
                    to, duration)
      .SetLink(graphic);
}

Tween& TweenAnchoredY(UiTransform* ui, float to, float duration) {
  return Tweens::To([ui] { return ui ? ui->AnchoredY() : 0.0f; },
                    [ui](float y) {
                      if (ui) ui->SetAnchoredY(y);
                    },
                    to, duration)
      .SetLink(ui);
}

}  // namespace engine
