#pragma once
// A Graphic is anything a Canvas draws: it builds a mesh (a triangle list, three vertices a
// triangle) for its rectangle, lets the MeshEffects on its object rewrite it, and keeps it
// until something it depends on changes (rectangle size, canvas scale, colour, sprite, fill,
// text, the effects). Vertex positions are in canvas units relative to the rectangle's pivot,
// y up.
//
// How a mesh vertex reaches the renderer (UiVertex):
//   position.xy -> position (screen pixels)   uv0 -> uv     colour -> color (x CanvasGroup alpha)
//   tangent                  -> value0
//   (uv1.x, uv1.y, uv2.x, uv2.y) -> value1
//   (normal.x, normal.y, normal.z, position.z) -> value2
// uv3 is not passed on. Outlined text keeps its glyph rectangle in the tangent, its texture
// spread in uv1 and its outline colour in normal and position z, which this keeps together.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class UiTransform;

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct UiMeshVertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Color32 color;
  Vector2 uv0, uv1, uv2, uv3;
  Vector4 tangent{1, 0, 0, -1};
};

UiVertex ToUiVertex(const UiMeshVertex& v, Vector2 screenPosition, float alpha);

class Graphic : public Component {
 public:
  // Room for a nine-sliced image's mesh from the start: a graphic first shown in play (a hint
  // appearing, a button sliding in) builds its mesh without allocating.
  Graphic() {
    _mesh.reserve(54);
    _builtEffects.reserve(2);
  }
  Color GetColor() const { return _color; }
  void SetColor(Color c);
  float Alpha() const { return _color.a; }
  void SetAlpha(float a) { SetColor(_color.WithAlpha(a)); }
  // Multiplies the colour; a Button tints its target graphic through it.
  Color Tint() const { return _tint; }
  void SetTint(Color c);
  Color EffectiveColor() const { return _color * _tint; }
  // Whether this graphic catches pointer presses (and hides what lies below it from them).
  bool BlocksPointer() const { return _blocksPointer; }
  void SetBlocksPointer(bool b) { _blocksPointer = b; }
  // The shader by registered name; "" is the renderer's default.
  const std::string& Shader() const { return _shader; }
  void SetShader(std::string name) { _shader = std::move(name); }

  UiTransform* RectTransform() const;
  Canvas* GetCanvas() const;
  virtual TextureId MainTexture() const { return kWhiteTexture; }

  // Asks for a rebuild before the next draw.
  void SetVerticesDirty() { _dirty = true; }
  // The current mesh, rebuilt first when anything changed.
  const std::vector<UiMeshVertex>& Mesh();
  // The same for a known rectangle size and canvas scale (the canvas's drawing pass).
  const std::vector<UiMeshVertex>& MeshFor(Vector2 size, float scale);
  // How many times the mesh was built, so callers can see that unchanged graphics keep theirs.
  uint64_t MeshBuildCount() const { return _builds; }

 protected:
  // Appends the triangles for a rectangle given relative to the pivot; `scale` is the canvas's
  // pixels per unit, for graphics that rasterise (text).
  virtual void PopulateMesh(std::vector<UiMeshVertex>& out, const Rect& rect, float scale) = 0;
  // A graphic whose mesh depends on something outside it (a font atlas) reports it changed.
  virtual bool MeshStale() const { return false; }
  void AddQuad(std::vector<UiMeshVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin,
               Vector2 uvMax) const;
  Color32 VertexColor() const { return Color32::From(EffectiveColor()); }

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  bool _blocksPointer = true;
  std::string _shader;
  std::vector<UiMeshVertex> _mesh;
  std::vector<const void*> _builtEffects;
  Vector2 _builtSize{-1, -1};
  float _builtScale = -1;
  bool _dirty = true;
  uint64_t _builds = 0;
};

// A component beside a Graphic that sees its vertex stream every time the mesh is rebuilt and
// may rewrite it (add, move or drop vertices, fill the extra channels). Call
// SetGraphicDirty() when a setting that changes the result changes.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(std::vector<UiMeshVertex>& vertices) = 0;
  void SetGraphicDirty();
};

}  // namespace engine
