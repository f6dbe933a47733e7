#pragma once

#include "engine/scene/component.h"

namespace purrkin {

class Purrkin;

// On a limb or other pressable child: passes presses, drags and releases to its purrkin.
class PurrkinForwarder : public engine::Component, public engine::IPointerHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;

 private:
  Purrkin* Find();
};

}  // namespace purrkin
