/*
 * Turns pointer presses, hover and the interactable state into clicks and one tint on the target
 * graphic. A press stores its pointer id, and the release of that same id clicks only if it lands
 * inside the button's rectangle. State changes end in RefreshTint, which works the colour out
 * afresh from the fields, so the order in which they change does not matter.
 */
#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_transform.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
  _interactable = interactable;
  // Forgetting the pointer means a release that arrives after the button was shut finds no match,
  // even if the button has been opened again in between.
  if (!interactable) _pressedBy = kNoPointer;
  RefreshTint();
}

bool Button::IsInteractable() const {
  return _interactable && CanvasGroup::StateOf(gameObject()).interactable;
}

Graphic* Button::TargetGraphic() const {
  if (_target) return _target.Get();
  return gameObject().Get<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint(Color::White());
  _target = graphic;
  RefreshTint();
}

void Button::SetColors(Color normal, Color pressed, Color disabled) {
  _normal = normal;
  _pressed = pressed;
  _disabled = disabled;
  RefreshTint();
}

void Button::SetHovered(bool hovered) {
  _hovered = hovered;
  RefreshTint();
}

bool Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke(gameObject().Name(), "onClick");
  return true;
}

bool Button::Submit() {
  if (Click()) return true;
  if (IsActiveAndEnabled() && !_interactable) onRefused.Invoke();
  return false;
}

void Button::OnPointerDown(const PointerEvent& e) {
  if (IsActiveAndEnabled() && !_interactable) onRefused.Invoke();
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  _pressedBy = e.pointerId;
  RefreshTint();
}

void Button::OnPointerUp(const PointerEvent& e) {
  if (_pressedBy != e.pointerId) return;
  // Cleared before the click, so onClick handlers already see the button as not pressed.
  _pressedBy = kNoPointer;
  RefreshTint();
  // A press that slides off the button and is released elsewhere is no click.
  const UiTransform* ui = gameObject().Get<UiTransform>();
  // Without a UiTransform on its own object the button is tested against its graphic's rectangle;
  // with neither, a release does not click.
  if (!ui)
    if (Graphic* g = TargetGraphic()) ui = g->RectTransform();
  if (ui && ui->ScreenRect().Contains(e.position)) Click();
}

void Button::OnEnable() {
  RefreshTint();
}

void Button::OnDisable() {
  _pressedBy = kNoPointer;
  if (Graphic* g = TargetGraphic()) g->SetTint(_normal);
}

// A CanvasGroup above may switch interactivity without telling the button.
void Button::OnLateUpdate() {
  RefreshTint();
}

void Button::RefreshTint() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  if (!IsInteractable())
    g->SetTint(_disabled);
  else if (IsPressed())
    g->SetTint(_pressed);
  else if (_hovered)
    g->SetTint(_hoveredColor);
  else
    g->SetTint(_normal);
}

}  // namespace engine
