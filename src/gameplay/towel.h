#pragma once
// The tools that collect dry purrkins besides the tap: the towel, a touch area over the drying
// line that a press or a drag wipes across, and the swipe hint, a hand that slides from side to
// side over a dry purrkin to show that a swipe collects it.

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class UiTransform;
}  // namespace engine

namespace purrkin {

class HangingPurrkin;

// Stateless: every press and every drag of a pointer that went down on it tests the line.
class Toweler : public engine::Component, public engine::IPointerHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;

 private:
  void Wipe(engine::Vector2 screen);
};

// Slides its UI element from -Width / 2 to +Width / 2, Rate times a second, and jumps back.
class Swiper : public engine::Component {
 public:
  float Width = 120;
  float Rate = 1;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::UiTransform* _transform = nullptr;
};

// Scene data for the swipe hint: keeps its UI element over the first dry purrkin on the line
// that is not being collected, and shows its children only while there is one and the game goes
// on. `offset` is in world units from that purrkin's peg: by default the fingertip points at
// its feet, so the hand does not hide its face.
class SwipeHint : public engine::Component {
 public:
  engine::Vector2 offset{0, -190};

  // The purrkin the hint points at, or nullptr.
  static HangingPurrkin* Target();

 protected:
  void OnUpdate() override;
};

}  // namespace purrkin
