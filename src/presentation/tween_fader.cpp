/*
 * OnStart runs a zero-length fade to the top alpha, and its completion starts the endless pulse
 * towards the lowest one. Both go through FadeTo, which picks what to fade from the components on
 * the object.
 */
#include "presentation/tween_fader.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_transform.h"
#include "engine/ui/ui_tweens.h"

namespace Vantrel {

// Returns null when the object has nothing to fade, so callers must check the result.
engine::Tween* TweenFader::FadeTo(float alpha, float duration) {
  engine::GameObject& o = gameObject();
  if (o.Get<engine::UiTransform>()) {
    if (auto* group = o.Get<engine::CanvasGroup>())
      return &engine::TweenAlpha(group, alpha, duration);
    if (auto* graphic = o.Get<engine::Graphic>())
      return &engine::TweenAlpha(graphic, alpha, duration);
    // A UI element never falls back to a sprite.
    return nullptr;
  }
  auto* sprite = o.Get<engine::SpriteRenderer>();
  if (!sprite) return nullptr;
  engine::Ref<engine::SpriteRenderer> ref(sprite);
  // Both callbacks test the Ref, so a sprite that is gone reads as 0 and is not written to.
  return &engine::Tweens::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                             [ref](float a) {
                               if (ref) ref->SetAlpha(a);
                             },
                             alpha, duration)
              .SetLink(sprite);
}

void TweenFader::OnStart() {
  engine::Tween* show = FadeTo(_maxAlpha, 0);
  if (!show) return;
  engine::Ref<TweenFader> self(this);
  // Starting the pulse from the completion makes its first leg begin at `_maxAlpha`; the Ref
  // covers a fader destroyed before then.
  show->OnComplete([self] {
    if (!self) return;
    if (engine::Tween* pulse = self->FadeTo(self->_minAlpha, self->_fadeDuration))
      pulse->SetEase(self->_tweenType).SetLoops(-1, true);
  });
}

}  // namespace Vantrel
