#pragma once
// A clickable UI element: a press on it (routed by the PointerRouter) and a release of the same
// pointer inside its rectangle run onClick, unless it is not interactable (itself or through a
// CanvasGroup). Its target graphic (the Graphic on its object unless set) is tinted by state.

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

class Button : public Component, public IPointerHandler {
 public:
  UiEvent onClick;
  // A press that reaches a button shut on its own (not by a CanvasGroup), so the scene can say
  // why nothing happens: a locked level answers with its padlock.
  UiEvent onRefused;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable and not switched off by a CanvasGroup above it.
  bool IsInteractable() const;
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  Color NormalColor() const { return _normal; }
  Color HoveredColor() const { return _hoveredColor; }
  Color PressedColor() const { return _pressed; }
  Color DisabledColor() const { return _disabled; }
  void SetColors(Color normal, Color pressed, Color disabled);

  bool IsPressed() const { return _pressedBy != kNoPointer; }
  // Under the mouse (the router says so); tinted warm while interactable and not pressed.
  void SetHovered(bool hovered);
  bool IsHovered() const { return _hovered; }
  // Runs onClick as a completed click would, if the button is interactable.
  bool Click();
  // What Return does to the focused button: clicks it, or runs onRefused when it is shut.
  bool Submit();

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  static constexpr int kNoPointer = -1000000;
  void RefreshTint();

  Ref<Graphic> _target;
  Color _normal = Color::White();
  Color _hoveredColor = Color::Hex(0xffd89c);
  Color _pressed = Color::Hex(0xc8c8c8);
  Color _disabled = Color::Hex(0xc8c8c8, 0.5f);
  bool _interactable = true;
  bool _hovered = false;
  int _pressedBy = kNoPointer;
};

}  // namespace engine
