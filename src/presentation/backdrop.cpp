#include "presentation/backdrop.h"

#include <cmath>

#include "core/get_required_component.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace Vantrel {

float Backdrop::Wrap(float value, float size) {
  if (size == 0) return 0;
  float f = value / size + 0.5f;
  return (f - std::floor(f) - 0.5f) * size;
}

void Backdrop::OnStart() {
  _renderer = GetRequiredComponent<engine::SpriteRenderer>(gameObject());
  if (!_renderer) return;
  if (const engine::Sprite* sprite = _renderer->GetSprite()) _spriteSize = sprite->size;
  // Double tiles keep the pattern where it was when the strip grows by one on each side.
  _tileWidth = _renderer->Size().x * 2;
  _baseHeight = _renderer->Size().y;
  if (engine::Camera* camera = engine::Camera::Main())
    CoverView(camera->HalfWidth(), camera->OrthographicSize());
}

void Backdrop::CoverView(float halfWidth, float halfHeight) {
  if (!_renderer || _tileWidth <= 0) return;
  // The wrap moves the strip up to half a sprite off the camera's centre, so the strip spans
  // that much more than the view.
  float count = std::ceil((halfWidth * 2 + std::fabs(_spriteSize.x)) / _tileWidth);
  // Tiles start at the bottom edge, so the height grows by a sprite at each end at a time and
  // the pattern stays where it was; a tall phone shows more height than the strip was made with.
  float height = _baseHeight;
  float rows = std::fabs(_spriteSize.y) * 2;
  float needed = halfHeight * 2 + std::fabs(_spriteSize.y);
  if (height < needed && rows > 0) height += std::ceil((needed - height) / rows) * rows;
  engine::Vector2 size = _renderer->Size();
  if (size.x != _tileWidth * count || size.y != height)
    _renderer->SetSize({_tileWidth * count, height});
}

void Backdrop::OnLateUpdate() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  // A window reshaped after the start needs a wider or taller strip.
  CoverView(camera->HalfWidth(), camera->OrthographicSize());
  engine::Vector3 c = camera->transform().Position();
  float dx = Wrap(-c.x * _cameraScrollRate.x, _spriteSize.x);
  float dy = Wrap(-c.y * _cameraScrollRate.y, _spriteSize.y);
  // The backdrop keeps its own depth so that it stays behind the scene.
  transform().SetPosition(engine::Vector3(c.x + dx, c.y + dy, transform().Position().z));
}

}  // namespace Vantrel
