#include "core/screen_fader.h"

#include "core/singleton_behavior.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Vantrel {

ScreenFader* ScreenFader::_instance() {
  return SingletonBehavior<ScreenFader>::Get(kTemplatePath);
}

void ScreenFader::FadeOut(float duration) {
  FadeOut(kDefaultColor, duration);
}

void ScreenFader::FadeOut(engine::Color color, float duration) {
  ScreenFader* self = _instance();
  self->_faderShowing = true;
  self->_fadeDuration = duration;
  if (engine::UiImage* image = self->_image.Get()) {
    // A fade that starts while partly covered goes on from where it stands.
    float alpha = duration <= 0 ? 1.0f : image->Alpha();
    image->SetColor(color.WithAlpha(alpha));
  }
  self->BlockPresses();
  self->gameObject().SetActive(true);
}

void ScreenFader::FadeIn(float duration) {
  ScreenFader* self = _instance();
  self->_faderShowing = false;
  self->_fadeDuration = duration;
  self->BlockPresses();
}

void ScreenFader::BlockPresses() {
  engine::UiImage* image = _image.Get();
  if (!image) return;
  // Once fully covered, and all the time it lifts, the scene under it is out of the player's
  // reach: a tap must not press a button that cannot be seen. A cover still rising lets taps
  // through, so a fading cover never blocks the play it comes over.
  float a = image->Alpha();
  image->SetBlocksPointer(_faderShowing ? a >= 1 : a > 0);
}

float ScreenFader::CoverAlpha() {
  if (!SingletonBehavior<ScreenFader>::Exists()) return 0;
  engine::UiImage* image = _instance()->_image.Get();
  return image && image->gameObject().ActiveInHierarchy() ? image->Alpha() : 0.0f;
}

bool ScreenFader::Showing() {
  return SingletonBehavior<ScreenFader>::Exists() && _instance()->_faderShowing;
}

void ScreenFader::OnUpdate() {
  engine::UiImage* image = _image.Get();
  if (!image) return;
  float a = image->Alpha();
  if (a <= 0 && !_faderShowing) {
    image->SetBlocksPointer(false);
    gameObject().SetActive(false);
    return;
  }
  if (_fadeDuration > 0) {
    float d = engine::Time::RealDeltaTime() / _fadeDuration;
    a = _faderShowing ? a + d : a - d;
    image->SetAlpha(engine::Mathf::Clamp01(a));
  }
  BlockPresses();
}

}  // namespace Vantrel
