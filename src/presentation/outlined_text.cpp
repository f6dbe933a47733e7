#include "presentation/outlined_text.h"

#include <algorithm>
#include <cmath>

namespace Vantrel {

void OutlinedText::ModifyMesh(std::vector<engine::UiMeshVertex>& vertices) {
  using engine::Vector2;
  s_tempVertices.assign(vertices.begin(), vertices.end());
  const size_t count = s_tempVertices.size();
  for (size_t i = 0; i + 3 <= count; i += 3) {
    engine::UiMeshVertex* v = &s_tempVertices[i];
    Vector2 p1 = v[0].position.xy(), p2 = v[1].position.xy(), p3 = v[2].position.xy();
    Vector2 t1 = v[0].uv0, t2 = v[1].uv0, t3 = v[2].uv0;

    // The glyph's sides are the triangle's two edges that run along x and along y; the third is
    // the quad's diagonal, wherever it comes in the triangle (the second triangle of a quad
    // starts with it).
    const Vector2 edges[3] = {p2 - p1, p3 - p2, p1 - p3};
    const Vector2 deltas[3] = {t2 - t1, t3 - t2, t1 - t3};
    auto along = [&](auto component, int skip) {
      int best = -1;
      float bestShare = -1;
      for (int e = 0; e < 3; ++e) {
        if (e == skip) continue;
        float length = edges[e].Length();
        float share = length > 0 ? std::fabs(component(edges[e])) / length : 0;
        if (share > bestShare) best = e, bestShare = share;
      }
      return best;
    };
    int xEdge = along([](Vector2 e) { return e.x; }, -1);
    int yEdge = along([](Vector2 e) { return e.y; }, xEdge);
    Vector2 edgeX = edges[xEdge], deltaX = deltas[xEdge];
    Vector2 edgeY = edges[yEdge], deltaY = deltas[yEdge];

    Vector2 uvMin{std::min({t1.x, t2.x, t3.x}), std::min({t1.y, t2.y, t3.y})};
    Vector2 uvMax{std::max({t1.x, t2.x, t3.x}), std::max({t1.y, t2.y, t3.y})};
    Vector2 pMin{std::min({p1.x, p2.x, p3.x}), std::min({p1.y, p2.y, p3.y})};
    Vector2 pMax{std::max({p1.x, p2.x, p3.x}), std::max({p1.y, p2.y, p3.y})};
    Vector2 centre = (pMin + pMax) * 0.5f;

    float lenX = edgeX.Length(), lenY = edgeY.Length();
    float sx = edgeX.x > 0 ? 1.0f : -1.0f;
    float sy = edgeY.y > 0 ? 1.0f : -1.0f;

    for (int k = 0; k < 3; ++k) {
      engine::UiMeshVertex& vertex = v[k];
      Vector2 p = vertex.position.xy();
      Vector2 t = vertex.uv0;
      float dx = p.x > centre.x ? m_size : -m_size;
      float dy = p.y > centre.y ? m_size : -m_size;
      // The texture rectangle grows with the quad, at the glyph's own texels per unit. A
      // degenerate edge has no texels per unit to give and adds nothing (not a NaN).
      Vector2 grown = t;
      if (lenX > 0) grown = grown + deltaX / lenX * (dx * sx);
      if (lenY > 0) grown = grown + deltaY / lenY * (dy * sy);
      vertex.position = {p.x + dx, p.y + dy, m_glowColor.a};
      vertex.normal = {m_glowColor.r, m_glowColor.g, m_glowColor.b};
      vertex.uv0 = grown;
      vertex.uv1 = {std::fabs(grown.x - t.x), std::fabs(grown.y - t.y)};
      vertex.tangent = {uvMin.x, uvMin.y, uvMax.x, uvMax.y};
    }
  }
  vertices.clear();
  vertices.insert(vertices.end(), s_tempVertices.begin(), s_tempVertices.end());
}

}  // namespace Vantrel
