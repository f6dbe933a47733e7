#pragma once
// Makes the overcrowding warning readable at a glance without touching its rules (those stay
// with the director's overflow check): a warm haze that pulses over the play area while the
// warning is on, and a load gauge by the bowl that fills towards the loss limit and turns red
// from the warning threshold.

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class Graphic;
class SpriteRenderer;
}  // namespace engine

namespace purrkin {

// On the WarningHaze image, beside WarningHaze (which only clears it at the start).
class OvercrowdingHaze : public engine::Component {
 public:
  static constexpr engine::Color kColor{1.0f, 0.36f, 0.28f, 1.0f};
  // The haze breathes between these alphas about once a second while the warning is on.
  static constexpr float kLowAlpha = 0.14f;
  static constexpr float kHighAlpha = 0.30f;
  static constexpr float kFadeSpeed = 1.2f;  // alpha units a second, in and out

  float Alpha() const { return _alpha; }

 protected:
  void OnUpdate() override;

 private:
  float _alpha = 0;
  float _phase = 0;
  bool _showing = false;
};

// A tube by the bowl: Fill is a sprite whose pivot is its centre, scaled in y from the tube's
// inner bottom. Drawn in world units so it stays beside the bowl on every screen shape.
class LoadGauge : public engine::Component {
 public:
  static constexpr engine::Color kCalm = engine::Color::Hex(0x6cd67a);
  static constexpr engine::Color kBusy = engine::Color::Hex(0xffc94d);
  static constexpr engine::Color kWarning = engine::Color::Hex(0xe4483c);
  static constexpr float kFillSpeed = 1.5f;  // share of the tube a second

  engine::SpriteRenderer* Fill = nullptr;
  float FillHeight = 200;  // world units of the fill sprite at scale 1

  // Landed purrkins over MaxPurrkins (1 when the next landing loses), and the drawn level.
  float Load() const { return _load; }
  float Shown() const { return _shown; }
  bool Red() const { return _red; }

 protected:
  void OnUpdate() override;

 private:
  float _load = 0, _shown = 0;
  bool _red = false;
};

}  // namespace purrkin
