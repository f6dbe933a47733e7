#include "engine/ui/ui_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void UiTransform::StretchToParent() {
  _anchorMin = {0, 0};
  _anchorMax = {1, 1};
  _anchoredPosition = {};
  _sizeDelta = {};
}

Rect UiTransform::Layout(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         Vector2 anchoredPosition, Vector2 sizeDelta) {
  Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  Vector2 size = hi - lo + sizeDelta;
  Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  Vector2 pivotPoint = reference + anchoredPosition;
  return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

namespace {

// The rectangle children of `object` lay out in: its own when it has a UiTransform, else its
// parent's, up to the canvas.
Rect ContainerRect(GameObject* object) {
  if (!object) return {0, 0, 0, 0};
  if (Canvas* canvas = object->Get<Canvas>()) return canvas->RootRect();
  if (UiTransform* ui = object->Get<UiTransform>()) return ui->CanvasRect();
  return ContainerRect(object->Parent());
}

}  // namespace

Rect UiTransform::CanvasRect() const {
  GameObject& self = gameObject();
  // The canvas's own rectangle is the screen's, whatever its UiTransform says.
  if (Canvas* canvas = self.Get<Canvas>()) return canvas->RootRect();
  return LayoutIn(ContainerRect(self.Parent()));
}

Canvas* UiTransform::GetCanvas() const {
  return gameObject().GetInParent<Canvas>();
}

Rect UiTransform::ScreenRect() const {
  Rect r = CanvasRect();
  Canvas* canvas = GetCanvas();
  if (!canvas) return r;
  Vector2 topLeft = canvas->CanvasToScreen({r.x, r.y + r.height});
  float s = canvas->ScaleFactor();
  return {topLeft.x, topLeft.y, r.width * s, r.height * s};
}

}  // namespace engine
