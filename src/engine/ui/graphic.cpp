/*
 * Keeps one triangle mesh per graphic and rebuilds it when an input differs from the last build.
 * Mesh() works out the rectangle size and canvas scale and hands them to MeshFor(), which compares
 * them, the enabled effects and the dirty flag with what the last build recorded. A rebuild runs
 * PopulateMesh() and then lets each enabled effect rewrite the result in component order. Colour
 * and tint changes just raise the flag, so several before one draw cost a single build.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_transform.h"

namespace engine {
namespace {

uint8_t ToByte(float v) {
  // Clamping first keeps the cast from wrapping: 1.7 becomes 255, and 0.5 becomes 127.5, which
  // rounds to 128.
  return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

Color32 Color32::From(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

UiVertex ToUiVertex(const UiMeshVertex& v, Vector2 screenPosition, float alpha) {
  UiVertex out;
  out.position = screenPosition;
  out.uv = v.uv0;
  out.color = v.color.ToColor();
  // Group alpha is applied here and not in the mesh, so a fade needs no rebuild.
  out.color.a *= alpha;
  out.value0 = v.tangent;
  out.value1 = {v.uv1.x, v.uv1.y, v.uv2.x, v.uv2.y};
  out.value2 = {v.normal.x, v.normal.y, v.normal.z, v.position.z};
  return out;
}

void Graphic::SetColor(Color c) {
  if (c == _color) return;
  _color = c;
  _dirty = true;
}

void Graphic::SetTint(Color c) {
  if (c == _tint) return;
  _tint = c;
  _dirty = true;
}

UiTransform* Graphic::RectTransform() const {
  return gameObject().Get<UiTransform>();
}

Canvas* Graphic::GetCanvas() const {
  return gameObject().GetInParent<Canvas>();
}

const std::vector<UiMeshVertex>& Graphic::Mesh() {
  UiTransform* ui = RectTransform();
  Canvas* canvas = GetCanvas();
  Vector2 size = ui ? ui->CanvasRect().Size() : Vector2{};
  return MeshFor(size, canvas ? canvas->ScaleFactor() : 1.0f);
}

const std::vector<UiMeshVertex>& Graphic::MeshFor(Vector2 size, float scale) {
  // The effects that apply now; a change in the set is a change in the mesh.
  size_t effectCount = 0;
  bool sameEffects = true;
  gameObject().ForEach<MeshEffect>([&](MeshEffect* e) {
    if (!e->Enabled()) return;
    // Compared by position, so {A, B} turning into {B, A} counts as a change. The stored pointers
    // are compared and not dereferenced, so one left by a destroyed effect does no harm.
    sameEffects = sameEffects && effectCount < _builtEffects.size() &&
                  _builtEffects[effectCount] == static_cast<const void*>(e);
    ++effectCount;
  });
  // Catches an effect removed from the end: {A, B} built and {A} now gives 1 against 2.
  sameEffects = sameEffects && effectCount == _builtEffects.size();

  if (!_dirty && sameEffects && size == _builtSize && scale == _builtScale && !MeshStale())
    return _mesh;

  _mesh.clear();
  Vector2 pivot = RectTransform() ? RectTransform()->Pivot() : Vector2{0.5f, 0.5f};
  // Puts the pivot at the origin: 100 by 40 with pivot (0.5, 0) starts at (-50, 0).
  Rect local{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  PopulateMesh(_mesh, local, scale);
  _builtEffects.clear();
  gameObject().ForEach<MeshEffect>([&](MeshEffect* e) {
    if (!e->Enabled()) return;
    e->ModifyMesh(_mesh);
    _builtEffects.push_back(e);
  });
  _builtSize = size;
  _builtScale = scale;
  // Cleared after the effects ran, so an effect that marks the graphic dirty inside ModifyMesh()
  // does not force another build.
  _dirty = false;
  ++_builds;
  return _mesh;
}

void Graphic::AddQuad(std::vector<UiMeshVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin,
                      Vector2 uvMax) const {
  // Texture coordinates run y down (uvMin is the top-left), positions y up.
  UiMeshVertex v;
  v.color = VertexColor();
  auto at = [&](float x, float y, float u, float w) {
    v.position = {x, y, 0};
    v.uv0 = {u, w};
    out.push_back(v);
  };
  // Both triangles run clockwise with y up and share the diagonal from top-left to bottom-right.
  at(min.x, max.y, uvMin.x, uvMin.y);  // top-left
  at(max.x, max.y, uvMax.x, uvMin.y);  // top-right
  at(max.x, min.y, uvMax.x, uvMax.y);  // bottom-right
  at(min.x, max.y, uvMin.x, uvMin.y);
  at(max.x, min.y, uvMax.x, uvMax.y);
  at(min.x, min.y, uvMin.x, uvMax.y);  // bottom-left
}

void MeshEffect::SetGraphicDirty() {
  for (Graphic* g : gameObject().GetAll<Graphic>()) g->SetVerticesDirty();
}

}  // namespace engine
