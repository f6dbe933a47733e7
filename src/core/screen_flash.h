#pragma once
// A one-shot full-screen flash: appears in its colour and fades to nothing over its duration
// of real time, then removes itself. Each Create makes a new object from "Vantrel/ScreenFlash";
// it belongs to the scene it was made in.

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_image.h"

namespace Vantrel {

class ScreenFlash : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Vantrel/ScreenFlash";
  static constexpr float kDefaultDuration = 1.0f;
  static constexpr engine::Color kDefaultColor = engine::Color::White();
  // How much of its colour's alpha a flash keeps for a player who asked for reduced motion.
  static constexpr float kReducedMotionAlpha = 0.25f;

  static ScreenFlash* Create(float duration = kDefaultDuration);
  static ScreenFlash* Create(engine::Color color, float duration = kDefaultDuration);

  // A duration of 0 or less is a caller's mistake: logged, and 1 second is used.
  void ConstructScreenFlash(engine::Color color, float duration);

  float Duration() const { return _duration; }

  // Scene data: the full-screen image.
  engine::Ref<engine::UiImage> _image;

 protected:
  void OnUpdate() override;

 private:
  float _duration = kDefaultDuration;
};

}  // namespace Vantrel
