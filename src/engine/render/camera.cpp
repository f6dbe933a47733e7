/*
 * Cameras join the current world's Drawables list while enabled, and Main picks among them. Both
 * conversions go through u and v, the offset from the view's centre as a fraction of its size, so
 * each undoes the other.
 */
#include "engine/render/camera.h"

#include "engine/render/render_registry.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"

namespace engine {

Camera::~Camera() {
  detail::RemoveItem(detail::Drawables::Current().cameras, this);
}

void Camera::OnEnable() {
  detail::AddUnique(detail::Drawables::Current().cameras, this);
}

void Camera::OnDisable() {
  detail::RemoveItem(detail::Drawables::Current().cameras, this);
}

float Camera::Aspect() const {
  if (_aspect > 0) return _aspect;
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

int Camera::PixelWidth() const {
  return Screen::Width();
}

int Camera::PixelHeight() const {
  return Screen::Height();
}

// The camera does not rotate: the view is its position plus the half extents.
Vector2 Camera::ScreenToWorld(Vector2 screen) const {
  Vector2 c = transform().Position().xy();
  float u = screen.x / static_cast<float>(PixelWidth()) - 0.5f;
  // Screen y runs down and world y up, hence the flip: with a height of 600, pixel 0 gives 0.5
  // (the top edge) and pixel 600 gives -0.5.
  float v = 0.5f - screen.y / static_cast<float>(PixelHeight());
  return {c.x + u * 2 * HalfWidth(), c.y + v * 2 * HalfHeight()};
}

Vector2 Camera::WorldToScreen(Vector2 world) const {
  Vector2 c = transform().Position().xy();
  float u = (world.x - c.x) / (2 * HalfWidth()) + 0.5f;
  float v = 0.5f - (world.y - c.y) / (2 * HalfHeight());
  return {u * static_cast<float>(PixelWidth()), v * static_cast<float>(PixelHeight())};
}

Camera* Camera::Main() {
  Camera* best = nullptr;
  // On equal priority the camera listed first stays; with none enabled the result is null.
  for (Camera* c : detail::Drawables::Current().cameras)
    if (c->IsActiveAndEnabled() && (!best || c->_priority > best->_priority)) best = c;
  return best;
}

}  // namespace engine
