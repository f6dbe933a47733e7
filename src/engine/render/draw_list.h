#pragma once
// What the UI layer (and anything else drawn over the world, such as the screen fader) hands to
// the renderer: quads or triangles in screen pixels (y down from the top-left), each with a
// texture, a shader and per-vertex colour and values. Overlays draw after the world, in
// ascending OverlayOrder(); within one overlay in the order added.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// A texture the renderer knows: atlas pages and textures made with Renderer::CreateTexture.
using TextureId = int;
inline constexpr TextureId kNoTexture = -1;
// The 1x1 white texture every renderer has, for untextured shapes.
inline constexpr TextureId kWhiteTexture = 0;

struct UiVertex {
  Vector2 position;  // screen pixels
  Vector2 uv;
  Color color;                     // straight alpha
  Vector4 value0, value1, value2;  // shader value slots, see shader_desc.h
};

class DrawList {
 public:
  // Appends triangles; every three indices (into `vertices`) make one.
  void AddTriangles(TextureId texture, const std::string& shader, const UiVertex* vertices,
                    size_t vertexCount, const uint16_t* indices, size_t indexCount);
  // Appends one quad given its four corners in order (top-left, top-right, bottom-right,
  // bottom-left).
  void AddQuad(TextureId texture, const std::string& shader, const UiVertex corners[4]);

  struct Batch {
    TextureId texture;
    std::string shader;
    uint32_t firstIndex, indexCount;
  };
  const std::vector<UiVertex>& Vertices() const { return _vertices; }
  const std::vector<uint32_t>& Indices() const { return _indices; }
  const std::vector<Batch>& Batches() const { return _batches; }
  void Clear();
  // Room for this many quads (and batches), so a list that grows up to it allocates nothing.
  void Reserve(size_t quads, size_t batches);

 private:
  std::vector<UiVertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<Batch> _batches;
};

class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  virtual int OverlayOrder() const = 0;
  virtual void DrawOverlay(DrawList& list) = 0;
};

}  // namespace engine
