#pragma once
// A colour over the whole screen above every other canvas: the base of screen fades and
// flashes. The image stretches with the screen and, unless asked, lets presses through, so a
// transparent cover never blocks play.

#include <string>

#include "engine/base/math.h"

namespace engine {

class Canvas;
class GameObject;
class UiImage;

struct ScreenCover {
  // Above any canvas the game makes with an ordinary sort order.
  static constexpr int kSortingOrder = 30000;

  GameObject* root = nullptr;  // the object with the Canvas
  Canvas* canvas = nullptr;
  UiImage* image = nullptr;  // on a child of root, stretched over the canvas

  // Builds the canvas and its image under `parent` (or at the root).
  static ScreenCover Create(const std::string& name, Color color, GameObject* parent = nullptr,
                            int sortingOrder = kSortingOrder, bool blocksPointer = false);
};

}  // namespace engine
