#include "engine/render/draw_list.h"

namespace engine {

void DrawList::AddTriangles(TextureId texture, const std::string& shader, const UiVertex* vertices,
                            size_t vertexCount, const uint16_t* indices, size_t indexCount) {
  indexCount -= indexCount % 3;
  if (vertexCount == 0 || indexCount == 0) return;
  uint32_t base = static_cast<uint32_t>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
  for (size_t i = 0; i < indexCount; ++i) {
    // An index past the given vertices would read another shape's; clamp it to the last one.
    uint32_t index = indices[i] < vertexCount ? indices[i] : static_cast<uint32_t>(vertexCount - 1);
    _indices.push_back(base + index);
  }
  uint32_t count = static_cast<uint32_t>(indexCount);
  // Consecutive shapes with the same texture and shader share one batch (one draw call).
  if (!_batches.empty() && _batches.back().texture == texture && _batches.back().shader == shader) {
    _batches.back().indexCount += count;
  } else {
    _batches.push_back({texture, shader, static_cast<uint32_t>(_indices.size()) - count, count});
  }
}

void DrawList::AddQuad(TextureId texture, const std::string& shader, const UiVertex corners[4]) {
  static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(texture, shader, corners, 4, kQuad, 6);
}

void DrawList::Reserve(size_t quads, size_t batches) {
  _vertices.reserve(quads * 4);
  _indices.reserve(quads * 6);
  _batches.reserve(batches);
}

void DrawList::Clear() {
  _vertices.clear();
  _indices.clear();
  _batches.clear();
}

}  // namespace engine
