#pragma once
// A Canvas is the root of a UI tree: every UiTransform and Graphic below it (down to another
// Canvas) is laid out in its rectangle and drawn by it, after the world, in ascending sort order
// (overlay canvases above canvases drawn through a camera). It hands its triangles to the
// renderer as an OverlayDrawer; without a renderer (headless) it still lays out, builds its
// meshes and takes part in pointer routing.
//
// The CanvasScaler on the same object decides how many screen pixels one canvas unit covers.

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

class Camera;
class Graphic;
class CanvasScaler;

enum class RenderMode : int {
  ScreenSpaceOverlay = 0,  // the whole screen, above everything
  ScreenSpaceCamera = 1,   // the camera's pixel area, drawn before the overlay canvases
};

// What a CanvasGroup chain says about one element.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class Canvas : public Component, public OverlayDrawer {
 public:
  ~Canvas() override;

  RenderMode GetRenderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }
  // The camera of ScreenSpaceCamera; the main camera stands in when unset.
  Camera* WorldCamera() const;
  void SetWorldCamera(Camera* camera);
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // Screen pixels the canvas covers and how many of them make one canvas unit.
  Vector2 PixelSize() const;
  float ScaleFactor() const;
  // The canvas's own rectangle in canvas units: (0, 0) to PixelSize() / ScaleFactor().
  Rect RootRect() const;
  // Canvas units (y up) to screen pixels (y down) and back.
  Vector2 CanvasToScreen(Vector2 p) const;
  Vector2 ScreenToCanvas(Vector2 p) const;

  // Every active and enabled graphic of this canvas in drawing order (later ones on top), with
  // its rectangle in canvas units and its CanvasGroup state.
  using GraphicVisitor = std::function<void(Graphic&, const Rect&, const GroupState&)>;
  void VisitGraphics(const GraphicVisitor& visit) const;

  // Above the world: camera canvases first, then overlay canvases, each by sorting order.
  int OverlayOrder() const override;
  // Lays out, rebuilds the meshes that changed and appends every visible graphic's triangles.
  void DrawOverlay(DrawList& list) override;

  // The enabled canvases, lowest OverlayOrder() first (ties: the one made first).
  static std::vector<Canvas*> AllSorted();
  // The same into `out` (cleared first), so a caller that keeps it does not allocate.
  static void AllSorted(std::vector<Canvas*>& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // VisitGraphics for a visitor of any type (defined where it is used).
  template <typename Visitor>
  void VisitInOrder(Visitor& visit) const;

  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> _camera;
  int _sortingOrder = 0;
  bool _registered = false;
  // Scratch for DrawOverlay, kept so that a frame does not allocate them again.
  std::vector<UiVertex> _vertices;
  std::vector<uint16_t> _indices;
};

enum class ScaleMode : int {
  ConstantPixelSize = 0,    // one canvas unit = ScaleFactor() pixels
  ScaleWithScreenSize = 1,  // the reference resolution fills the screen, matched by width/height
};

class CanvasScaler : public Component {
 public:
  ScaleMode UiScaleMode() const { return _mode; }
  void SetUiScaleMode(ScaleMode mode) { _mode = mode; }
  // Used by ConstantPixelSize.
  float ScaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float f) { _scaleFactor = f > 0 ? f : _scaleFactor; }
  // Used by ScaleWithScreenSize.
  Vector2 ReferenceResolution() const { return _reference; }
  void SetReferenceResolution(Vector2 r) { _reference = r; }
  // 0 matches the width, 1 the height, in between blends the two on a log scale.
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float m) { _match = Mathf::Clamp01(m); }

  // The scale for a canvas of that many screen pixels.
  float ComputeScale(Vector2 screenPixels) const;
  // 2^lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match): blending on a log scale keeps
  // halving and doubling symmetric, so a screen twice as wide and half as tall scales by 1 at 0.5.
  static float ScaleWithScreen(Vector2 screenPixels, Vector2 reference, float match);

 private:
  ScaleMode _mode = ScaleMode::ConstantPixelSize;
  float _scaleFactor = 1;
  Vector2 _reference{800, 600};
  float _match = 0;
};

// Fades and gates a whole subtree: its alpha multiplies every graphic below it, and its flags
// switch off clicks (interactable) or pointer catching (blocksRaycasts) for the subtree.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float a) { _alpha = Mathf::Clamp01(a); }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool i) { _interactable = i; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool b) { _blocksRaycasts = b; }
  // When set, the groups above this one do not apply below it.
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool i) { _ignoreParentGroups = i; }

  // The combined state of the groups on `object` and its ancestors.
  static GroupState StateOf(const GameObject& object);
  // Applies the groups on one object to the state inherited from above.
  static GroupState Apply(const GameObject& object, GroupState inherited);

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
