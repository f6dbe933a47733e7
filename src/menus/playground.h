#pragma once
// The credits scene's playground: a purrkin the player walks and jumps on a bath mat with a
// towel hill, a one-way shelf and a soap box to push. The scene builds the objects; this binds
// the keyboard to the controls the movement behaviours read ("left", "right", "up": arrows or
// A/D, and Space or Up), unbinds it when the scene goes, turns the purrkin to face its way and
// tints the on-screen buttons while they are held.

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class UiImage;
}

namespace Vantrel {
class KeyboardButton;
class PlatformerPhysics;
class TouchButton;
}  // namespace Vantrel

namespace purrkin {

class Playground : public engine::Component {
 public:
  Playground();
  ~Playground() override;

  // Set by the scene.
  engine::Ref<Vantrel::PlatformerPhysics> Purrkin;
  engine::Ref<Vantrel::PlatformerPhysics> Box;
  // The purrkin's drawing, mirrored to face the way it last walked; its |scale| is kept.
  engine::Ref<engine::GameObject> Look;
  // The "try me" prompt, put away once the purrkin has been walked a little.
  engine::Ref<engine::GameObject> Prompt;
  // The on-screen buttons and their pictures, tinted kHeldTint while a finger holds them.
  struct HeldButton {
    engine::Ref<Vantrel::TouchButton> button;
    engine::Ref<engine::UiImage> image;
  };
  std::vector<HeldButton> Buttons;
  static constexpr engine::Color kHeldTint{0.62f, 0.78f, 1.0f, 1.0f};

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  struct Binding;
  std::vector<std::unique_ptr<Binding>> _bindings;
  float _lastX = 0;
  engine::Vector2 _start;
};

}  // namespace purrkin
