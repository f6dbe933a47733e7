#pragma once
// Grows every glyph quad of the UI text on its object by `m_size` on each side and fills the
// vertex channels the outline text shader reads: the glow colour in normal and position z, the
// glyph's own texture rectangle in the tangent and how far each texture coordinate was pushed
// past it in uv1. The text's Graphic runs it whenever it rebuilds its mesh.

#include <vector>

#include "engine/base/math.h"
#include "engine/ui/graphic.h"

namespace Vantrel {

class OutlinedText : public engine::MeshEffect {
 public:
  // How far each glyph grows outwards, in the text's canvas units.
  float m_size = 1;
  engine::Color m_glowColor{0, 0, 0, 1};

  void ModifyMesh(std::vector<engine::UiMeshVertex>& vertices) override;

 private:
  // One scratch list for every outlined text: meshes are rebuilt one at a time.
  static inline std::vector<engine::UiMeshVertex> s_tempVertices;
};

}  // namespace Vantrel
