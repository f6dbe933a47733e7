#pragma once
// An orthographic camera looking down -z at its object's position. Orthographic size is half
// the visible height in world units (a new camera's is the one the app describes); the aspect
// follows the screen (or is set for tests).
// Screen coordinates are pixels with y down from the top-left.

#include "engine/base/app_description.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
 public:
  ~Camera() override;

  float OrthographicSize() const { return _size; }
  void SetOrthographicSize(float size) { _size = size; }
  // Width over height; follows the screen unless set.
  float Aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect = 0; }
  int PixelWidth() const;
  int PixelHeight() const;
  Color BackgroundColor() const { return _background; }
  void SetBackgroundColor(Color c) { _background = c; }

  Vector2 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToScreen(Vector2 world) const;
  // Visible half extents in world units.
  float HalfWidth() const { return _size * Aspect(); }
  float HalfHeight() const { return _size; }

  // The camera with the highest priority among enabled ones ("the main camera").
  static Camera* Main();
  int Priority() const { return _priority; }
  void SetPriority(int p) { _priority = p; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _size = AppDescription::Current().viewHalfHeight;
  float _aspect = 0;
  int _priority = 0;
  Color _background = Color::Hex(0x203050);
};

}  // namespace engine
