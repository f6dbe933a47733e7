/*
 * Makes a full-screen flash from a template, sets its colour and duration, then lowers the image's
 * alpha each frame until the object destroys itself. The image holds the only record of progress,
 * so changing its alpha from outside changes when the flash ends.
 */
#include "core/screen_flash.h"

#include "core/player_settings.h"
#include "core/utils.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Vantrel {

ScreenFlash* ScreenFlash::Create(float duration) {
  return Create(kDefaultColor, duration);
}

ScreenFlash* ScreenFlash::Create(engine::Color color, float duration) {
  ScreenFlash* flash = Utils::InstantiateTemplate<ScreenFlash>(kTemplatePath);
  if (flash) flash->ConstructScreenFlash(color, duration);
  return flash;
}

void ScreenFlash::ConstructScreenFlash(engine::Color color, float duration) {
  // OnUpdate divides by the duration, so it must be above 0.
  if (duration <= 0) {
    engine::Log::Error("Invalid duration {0} for ScreenFlash, using {1} instead", duration,
                       kDefaultDuration);
    duration = kDefaultDuration;
  }
  // With reduced motion the flash is a gentle tint rather than a burst of light.
  if (PlayerSettings::ReducedMotion()) color.a *= kReducedMotionAlpha;
  if (engine::UiImage* image = _image.Get()) image->SetColor(color);
  _duration = duration;
}

void ScreenFlash::OnUpdate() {
  engine::UiImage* image = _image.Get();
  if (!image) return;
  // With a duration of 2, a 0.5-second frame takes 0.25 off the alpha.
  float a = engine::Mathf::Clamp01(image->Alpha() - engine::Time::RealDeltaTime() / _duration);
  image->SetAlpha(a);
  if (a <= 0) engine::GameObject::Destroy(&gameObject());
}

}  // namespace Vantrel
