#pragma once
// A plain colour over the whole screen, drawn as an overlay above the world and above every
// canvas (the highest overlay orders are kept for it). The screen fader and the screen flash
// draw with it. Nothing is drawn while it is fully transparent.

#include <climits>

#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace Vantrel {

class ScreenCover : public engine::Component, public engine::OverlayDrawer {
 public:
  // The fader covers everything, the flash too, but under the fader.
  static constexpr int kFaderOrder = INT_MAX;
  static constexpr int kFlashOrder = INT_MAX - 1;

  explicit ScreenCover(int order = kFaderOrder, engine::Color color = engine::Color::Clear())
      : _order(order), _color(color) {}
  ~ScreenCover() override;

  engine::Color GetColor() const { return _color; }
  void SetColor(engine::Color color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }

  int OverlayOrder() const override { return _order; }
  void DrawOverlay(engine::DrawList& list) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _order;
  engine::Color _color;
  bool _registered = false;
};

}  // namespace Vantrel
