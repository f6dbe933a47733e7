#pragma once
// The credits scene's playground: a purrkin the player walks and jumps on a bath mat with a
// towel hill, a one-way shelf and a soap box to push. The scene builds the objects; this binds
// the keyboard to the controls the movement behaviours read ("left", "right", "up": arrows or
// A/D, and Space or Up), unbinds it when the scene goes, and turns the purrkin to face its way.

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Vantrel {
class KeyboardButton;
class PlatformerPhysics;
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
