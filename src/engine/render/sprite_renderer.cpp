/*
 * Puts a renderer on the current drawables' sprite list when it is enabled, takes it off when
 * disabled or destroyed, and works out the area it covers. Size feeds LocalRect, which feeds
 * GetBounds. The sequence number is taken once, at construction, so switching a renderer off and
 * on keeps its place among ties.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/render/render_registry.h"
#include "engine/scene/game_object.h"

namespace engine {

SpriteRenderer::SpriteRenderer() : _sequence(detail::Drawables::Current().NextSequence()) {}

SpriteRenderer::~SpriteRenderer() {
  detail::RemoveItem(detail::Drawables::Current().sprites, this);
}

void SpriteRenderer::OnEnable() {
  detail::AddUnique(detail::Drawables::Current().sprites, this);
}

void SpriteRenderer::OnDisable() {
  detail::RemoveItem(detail::Drawables::Current().sprites, this);
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
  _sprite = std::move(sprite);
}

Vector2 SpriteRenderer::Size() const {
  // One non-zero component is enough to override the sprite: (2, 0) is returned as it stands.
  if (_size.x != 0 || _size.y != 0) return _size;
  return _sprite ? _sprite->size : Vector2{};
}

Rect SpriteRenderer::LocalRect() const {
  Vector2 size = Size();
  Vector2 pivot = _sprite ? _sprite->pivot : Vector2{0.5f, 0.5f};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Bounds SpriteRenderer::GetBounds() const {
  Rect r = LocalRect();
  float sx = _flipX ? -1.0f : 1.0f, sy = _flipY ? -1.0f : 1.0f;
  const Affine2D& m = transform().World();
  Vector2 corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  Bounds b;
  // Rotation can make any corner the extreme one, so all four are transformed after flipping.
  for (int i = 0; i < 4; ++i) {
    Vector2 p = m.Apply({corners[i].x * sx, corners[i].y * sy});
    if (i == 0) {
      b.min = b.max = p;
    } else {
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
  }
  return b;
}

}  // namespace engine
