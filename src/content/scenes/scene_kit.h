#pragma once
// The small builders every scene is made of: a letterboxed camera over the 640 x 1136 base
// picture, the tiled backdrop, a UI canvas that scales with the play area, labels and buttons.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Text;
class UiImage;
class UiTransform;
}  // namespace engine

namespace content::kit {

inline constexpr engine::Vector2 kBasePicture{640, 1136};
inline constexpr engine::Color kInk = engine::Color::Hex(0x1d2a4d);

std::shared_ptr<const engine::Sprite> SpriteAt(const std::string& path);
engine::GameObject* Child(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 local = {});
// The main camera, centred on the base picture and letterboxed to any window shape so that
// `mustShow` (world units, about the same centre) is always whole.
engine::Camera* MakeCamera(engine::Color background, engine::Vector2 mustShow = kBasePicture);
// The bathroom tiles behind everything.
engine::GameObject* MakeBackdrop();
// A screen canvas scaled like the play area; children are placed in base-picture units.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// Anchors the object at `anchor` (0..1 of its parent) with its centre at `position` from there.
engine::UiTransform* Place(engine::GameObject* o, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size);
// Stretches the object over the whole of its parent, whatever the screen's shape.
engine::UiTransform* Fill(engine::GameObject* o);
engine::UiImage* MakeImage(engine::GameObject* parent, const std::string& name,
                           const std::string& sprite, engine::Vector2 position,
                           engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
engine::Text* MakeLabel(engine::GameObject* parent, const std::string& name,
                        const std::string& text, int fontSize, engine::Vector2 position,
                        engine::Vector2 size, engine::Color color = kInk,
                        engine::Vector2 anchor = {0.5f, 0.5f});
// A chunky button with a label; its object carries `name` so scenarios can click it.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                           const std::string& label, engine::Vector2 position, engine::Vector2 size,
                           std::function<void()> onClick, const std::string& sprite = "",
                           engine::Vector2 anchor = {0.5f, 0.5f});

}  // namespace content::kit
