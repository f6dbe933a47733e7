/*
 * Registers keyboard buttons with the shared InputManager while the scene lives, then on each
 * update tints held buttons, puts the prompt away and turns the drawing by the change in x.
 * Purrkin has to be set before OnCreate, which takes the start position from it.
 */
#include "menus/playground.h"

#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_image.h"
#include "input/input_manager.h"
#include "input/keyboard_button.h"
#include "input/touch_button.h"
#include "platformer/platformer_physics.h"

namespace purrkin {

// Keeps the control name beside its button, because removing a binding needs both.
struct Playground::Binding {
  std::string control;
  Vantrel::KeyboardButton button;
};

Playground::Playground() = default;
Playground::~Playground() = default;

void Playground::OnCreate() {
  const std::pair<const char*, engine::Key> keys[] = {
      {"left", engine::Key::Left}, {"left", engine::Key::A}, {"right", engine::Key::Right},
      {"right", engine::Key::D},   {"up", engine::Key::Up},  {"up", engine::Key::Space}};
  for (const auto& [control, key] : keys) {
    // The manager is given the button's address, so each Binding has its own allocation: when the
    // vector grows only the pointers move.
    _bindings.push_back(std::make_unique<Binding>(Binding{control, Vantrel::KeyboardButton(key)}));
    Vantrel::InputManager::AddBinding(control, &_bindings.back()->button);
  }
  if (Purrkin) {
    _start = Purrkin->transform().Position().xy();
    _lastX = _start.x;
  }
}

// The manager outlives the scene; it must not keep buttons that go with it.
void Playground::OnDestroy() {
  if (Vantrel::InputManager::Exists())
    for (const auto& b : _bindings) Vantrel::InputManager::RemoveBinding(b->control, &b->button);
  _bindings.clear();
}

void Playground::OnUpdate() {
  for (const HeldButton& b : Buttons)
    if (b.button && b.image)
      b.image->SetColor(b.button->Check() ? kHeldTint : engine::Color::Hex(0xffffff));
  if (!Purrkin || !Look) return;
  constexpr float kPromptDistance = 30;
  engine::Vector2 at = Purrkin->transform().Position().xy();
  if (Prompt && Prompt->ActiveSelf() && (at - _start).Length() > kPromptDistance)
    Prompt->SetActive(false);
  float x = at.x;
  // Steps of 0.01 or less keep the last facing, so tiny jitter at rest does not flip the drawing.
  if (std::fabs(x - _lastX) > 0.01f) {
    engine::Vector3 s = Look->transform().LocalScale();
    float facing = x > _lastX ? 1.0f : -1.0f;
    // Dropping the old sign first keeps the size: an x scale of -2 becomes 2 walking right and
    // stays -2 walking left.
    Look->transform().SetLocalScale({std::fabs(s.x) * facing, s.y, s.z});
  }
  _lastX = x;
}

}  // namespace purrkin
