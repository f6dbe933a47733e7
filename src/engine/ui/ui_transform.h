#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle (or the canvas's):
// anchors pick a sub-rectangle of the parent as fractions, the size delta grows it, the pivot is
// the point the anchored position moves. Canvas units have y up from the canvas's bottom-left;
// one canvas unit is ScaleFactor() screen pixels.
//
//   ui->SetAnchors({0.5f, 0}, {0.5f, 0});   // bottom centre of the parent
//   ui->SetSizeDelta({200, 80});
//   ui->SetAnchoredPosition({0, 60});       // 60 units above the bottom edge

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

class UiTransform : public Component {
 public:
  Vector2 AnchorMin() const { return _anchorMin; }
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMin(Vector2 a) { _anchorMin = a; }
  void SetAnchorMax(Vector2 a) { _anchorMax = a; }
  void SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
  }
  // 0..1 of the element's own size, from its bottom-left.
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 p) { _pivot = p; }
  // From the anchors' reference point (interpolated by the pivot) to the pivot.
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 p) { _anchoredPosition = p; }
  float AnchoredY() const { return _anchoredPosition.y; }
  void SetAnchoredY(float y) { _anchoredPosition.y = y; }
  // Size beyond the anchors' span: the element's size when both anchors coincide.
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 s) { _sizeDelta = s; }
  // Anchors at the parent's corners and no offsets: the element covers its parent.
  void StretchToParent();

  // The element's rectangle in canvas units (y up); the parent's rectangle is the nearest
  // ancestor UiTransform's, or the canvas's when there is none in between.
  Rect CanvasRect() const;
  // The same rectangle in screen pixels, y down from the top-left (x, y is its top-left corner).
  Rect ScreenRect() const;
  // The nearest Canvas up the hierarchy (this object included), or nullptr.
  Canvas* GetCanvas() const;

  // The layout rule: a child's rectangle inside its parent's.
  static Rect Layout(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 anchoredPosition, Vector2 sizeDelta);
  Rect LayoutIn(const Rect& parent) const {
    return Layout(parent, _anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta);
  }

 private:
  Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
};

}  // namespace engine
