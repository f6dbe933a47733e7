/*
 * Draws one screen-sized quad in the cover's colour while the component is enabled. The renderer
 * is handed a bare pointer, so enabling and disabling must stay paired.
 */
#include "core/screen_cover.h"

#include "engine/render/renderer.h"
#include "engine/scene/application.h"

namespace Vantrel {

// Covers destruction while still enabled, which would otherwise leave the renderer a dangling
// pointer.
ScreenCover::~ScreenCover() {
  if (_registered) engine::Renderer::RemoveOverlay(this);
}

void ScreenCover::OnEnable() {
  engine::Renderer::AddOverlay(this);
  _registered = true;
}

void ScreenCover::OnDisable() {
  engine::Renderer::RemoveOverlay(this);
  _registered = false;
}

void ScreenCover::DrawOverlay(engine::DrawList& list) {
  if (_color.a <= 0) return;
  // Read at each draw, so the quad follows a resized screen.
  float w = static_cast<float>(engine::Screen::Width());
  float h = static_cast<float>(engine::Screen::Height());
  engine::UiVertex corners[4];
  const engine::Vector2 positions[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  const engine::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    corners[i].position = positions[i];
    corners[i].uv = uvs[i];
    corners[i].color = _color;
  }
  list.AddQuad(engine::kWhiteTexture, "", corners);
}

}  // namespace Vantrel
