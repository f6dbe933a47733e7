#pragma once
// A tiled sprite behind the scene that scrolls at its own rate of the camera's motion and
// wraps by whole sprite sizes, so it never runs out: a rate of 1 moves it with the world, 0
// holds it fixed on screen. Put it on an object with a SpriteRenderer in tiled mode. The view
// size comes from the main camera itself (Camera::HalfWidth), which is all a pixel-perfect
// camera would add here.

#include "engine/base/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"

namespace Vantrel {

class Backdrop : public engine::Component {
 public:
  // Scene data: how much of the camera's motion shows as scrolling, per axis.
  engine::Vector2 CameraScrollRate() const { return _cameraScrollRate; }
  void SetCameraScrollRate(engine::Vector2 rate) { _cameraScrollRate = rate; }
  engine::Vector2 SpriteSize() const { return _spriteSize; }

  // The value folded into [-size/2, size/2) by whole sizes: (f - floor(f) - 0.5) * size with
  // f = value / size + 0.5. A size of 0 gives 0.
  static float Wrap(float value, float size);

 protected:
  virtual void ConstructBackdrop() {}
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  // Sizes the strip to whole double tiles across and whole rows more than it was made with up
  // and down, covering the view plus the wrap's shift.
  void CoverView(float halfWidth, float halfHeight);

  engine::Vector2 _cameraScrollRate{1, 1};
  engine::Vector2 _spriteSize;
  engine::Ref<engine::SpriteRenderer> _renderer;
  float _tileWidth = 0;
  float _baseHeight = 0;
};

}  // namespace Vantrel
