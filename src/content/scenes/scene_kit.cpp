/*
 * Small builders shared by the scenes, each making an object with a few settings already chosen.
 * The camera, the backdrop and the canvas are objects of their own, set up around kBasePicture;
 * pictures, labels and buttons go through Child and then Place, under a parent the caller gives.
 * The builders return what they made, so the caller can change it further.
 */
#include "content/scenes/scene_kit.h"

#include "content/art/art_paths.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "presentation/automatic_letterboxer.h"
#include "presentation/backdrop.h"
#include "presentation/letterboxed_canvas_scaler.h"

namespace content::kit {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A missing sprite is logged, and the null goes back to the caller.
std::shared_ptr<const engine::Sprite> SpriteAt(const std::string& path) {
  auto sprite = engine::Resources::Load<engine::Sprite>(path);
  if (!sprite) engine::Log::Error("No sprite at {0}", path);
  return sprite;
}

GameObject* Child(const std::string& name, GameObject* parent, Vector3 local) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(local);
  return o;
}

engine::Camera* MakeCamera(engine::Color background, Vector2 mustShow) {
  GameObject* o = GameObject::Create("Main Camera");
  o->transform().SetPosition(Vector3(kBasePicture.x / 2, kBasePicture.y / 2, -1000));
  auto* camera = o->AddComponent<engine::Camera>();
  // The orthographic size is half the height in view: a height of 1136 gives 568. A larger
  // mustShow widens the view evenly, as the camera stays at the base picture's centre.
  camera->SetOrthographicSize(mustShow.y / 2);
  camera->SetBackgroundColor(background);
  o->AddComponent<Vantrel::AutomaticLetterboxer>()->SetBaseResolution(mustShow);
  return camera;
}

GameObject* MakeBackdrop() {
  GameObject* o = GameObject::Create("Backdrop");
  o->transform().SetPosition(Vector3(kBasePicture.x / 2, kBasePicture.y / 2, 900));
  auto* tiles = o->AddComponent<engine::SpriteRenderer>();
  tiles->SetSprite(SpriteAt(SpritePath::kBackdrop));
  tiles->SetMode(engine::DrawMode::Tiled);
  // Twice the base width and 512 more height leave half a picture spare at each side and 256 above
  // and below, for a view larger than the base picture.
  tiles->SetSize({kBasePicture.x * 2, kBasePicture.y + 512});
  tiles->SetSortingOrder(-100);
  o->AddComponent<Vantrel::Backdrop>()->SetCameraScrollRate({0, 0});
  return o;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* o = GameObject::Create(name);
  o->SetLayer(engine::Layers::NameToLayer("UI"));
  o->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
  auto* scaler = o->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(kBasePicture);
  o->AddComponent<Vantrel::LetterboxedCanvasScaler>();
  return o;
}

engine::UiTransform* Place(GameObject* o, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* t = o->Get<engine::UiTransform>();
  if (!t) t = o->AddComponent<engine::UiTransform>();
  // With both anchors on one point, the size delta is the size itself.
  t->SetAnchors(anchor, anchor);
  t->SetAnchoredPosition(position);
  t->SetSizeDelta(size);
  return t;
}

engine::UiTransform* Fill(GameObject* o) {
  auto* t = o->Get<engine::UiTransform>();
  if (!t) t = o->AddComponent<engine::UiTransform>();
  // With the anchors in opposite corners, a zero size delta makes the object exactly as large as
  // its parent.
  t->SetAnchors({0, 0}, {1, 1});
  t->SetAnchoredPosition({});
  t->SetSizeDelta({});
  return t;
}

engine::UiImage* MakeImage(GameObject* parent, const std::string& name, const std::string& sprite,
                           Vector2 position, Vector2 size, Vector2 anchor) {
  GameObject* o = Child(name, parent);
  Place(o, anchor, position, size);
  auto* image = o->AddComponent<engine::UiImage>();
  if (!sprite.empty()) image->SetSprite(SpriteAt(sprite));
  // Pictures let presses through to what lies beneath; a caller that wants them turns blocking
  // back on, as TouchButton does.
  image->SetBlocksPointer(false);
  return image;
}

engine::Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text,
                        int fontSize, Vector2 position, Vector2 size, engine::Color color,
                        Vector2 anchor) {
  GameObject* o = Child(name, parent);
  Place(o, anchor, position, size);
  auto* label = o->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFont("DejaVu Sans Bold");
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetBlocksPointer(false);
  return label;
}

// An empty sprite path means the standard menu button, an empty onClick adds no listener, and an
// empty label makes no child. Unlike MakeImage, this leaves the image's pointer blocking alone,
// since a button has to receive presses.
engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                           Vector2 position, Vector2 size, std::function<void()> onClick,
                           const std::string& sprite, Vector2 anchor) {
  GameObject* o = Child(name, parent);
  Place(o, anchor, position, size);
  auto* image = o->AddComponent<engine::UiImage>();
  image->SetSprite(SpriteAt(sprite.empty() ? std::string(SpritePath::kMenuButton) : sprite));
  image->SetType(engine::ImageType::Sliced);
  auto* button = o->AddComponent<engine::Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // AddSoundToggles finds this child by the name "Label". The text area is 24 narrower and 16
  // lower than the button: 320 by 110 gives 296 by 94.
  if (!label.empty())
    MakeLabel(o, "Label", label, 36, {0, 4}, {size.x - 24, size.y - 16}, engine::Color::White());
  return button;
}

}  // namespace content::kit
