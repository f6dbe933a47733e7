#pragma once
// A sprite is a region of an atlas page. Its size is in world units; the pixel rectangle may be
// larger (art is drawn at a higher density than one pixel a unit so it stays crisp on phones).

#include <string>

#include "engine/base/math.h"

namespace engine {

struct Sprite {
  std::string name;
  int page = 0;               // which atlas page (texture) holds it
  Rect pixelRect;             // in page pixels, y down from the page's top
  Vector2 uvMin, uvMax;       // texture coordinates of the region (uvMin at the top-left)
  Vector2 size;               // world units
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of size, from the bottom-left
  // Nine-slice borders in world units (left, bottom, right, top) for sliced UI images.
  Vector4 border;
};

}  // namespace engine
