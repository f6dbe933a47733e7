#pragma once
// The full-screen colour cover that hides scene changes. FadeOut covers the screen (at once
// with a duration of 0), FadeIn uncovers it; once uncovered the fader's object sleeps until the
// next FadeOut. Runs on real time, so it works while the game is paused. A singleton from the
// template "Vantrel/ScreenFader".

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_image.h"

namespace Vantrel {

class ScreenFader : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Vantrel/ScreenFader";
  static constexpr float kDefaultDuration = 1.0f;
  static constexpr engine::Color kDefaultColor = engine::Color::Black();

  static void FadeOut(float duration = kDefaultDuration);
  // Covers with the colour's red, green and blue; the alpha climbs from where it stands (or is
  // 1 at once for a duration of 0 or less) over `duration` seconds for a full fade.
  static void FadeOut(engine::Color color, float duration = kDefaultDuration);
  static void FadeIn(float duration = kDefaultDuration);

  // For tests and the scenario dump; both read without making the fader. The cover's current
  // alpha (0 once uncovered or when there is no fader) ...
  static float CoverAlpha();
  // ... and whether it is covering (rising to or held at full alpha) rather than uncovering.
  static bool Showing();

  // Scene data: the full-screen image of the fader's canvas, drawn above every other canvas.
  engine::Ref<engine::UiImage> _image;

 protected:
  void OnCreate() override {}
  void OnUpdate() override;

 private:
  static ScreenFader* _instance();
  void BlockPresses();

  bool _faderShowing = false;
  float _fadeDuration = 0;
};

}  // namespace Vantrel
