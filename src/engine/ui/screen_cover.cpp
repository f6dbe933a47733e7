/*
 * Builds a root object with an overlay canvas and a child image, both stretched to their parents,
 * and hands back plain pointers to them.
 */
#include "engine/ui/screen_cover.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"

namespace engine {

ScreenCover ScreenCover::Create(const std::string& name, Color color, GameObject* parent,
                                int sortingOrder, bool blocksPointer) {
  ScreenCover cover;
  cover.root = GameObject::Create(name, parent);
  cover.canvas = cover.root->AddComponent<Canvas>();
  cover.canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  cover.canvas->SetSortingOrder(sortingOrder);
  cover.root->AddComponent<UiTransform>()->StretchToParent();
  GameObject* imageObject = GameObject::Create(name + "Image", cover.root);
  imageObject->AddComponent<UiTransform>()->StretchToParent();
  cover.image = imageObject->AddComponent<UiImage>();
  cover.image->SetColor(color);
  // With false, PointerRouter::GraphicAt passes over the image and a press can reach the canvases
  // below.
  cover.image->SetBlocksPointer(blocksPointer);
  return cover;
}

}  // namespace engine
