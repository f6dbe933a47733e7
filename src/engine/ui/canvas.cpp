/*
 * Lays out UI trees and turns them into triangles for the renderer. Enabled canvases sit in a
 * per-world registry, from which AllSorted picks the active ones by overlay order. DrawOverlay
 * walks the object tree depth first, handing each parent's rectangle and CanvasGroup state down to
 * its children, so both are settled by the time a graphic is reached. Layout runs in canvas units
 * with y up; the scale taken from CanvasScaler converts to screen pixels, where y runs down, as
 * the vertices are written.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_transform.h"

namespace engine {
namespace {

// A world's enabled canvases in the order they were enabled.
struct CanvasList final : WorldService {
  std::vector<Canvas*> canvases;
};

std::vector<Canvas*>& Registry() {
  if (World::HasCurrent()) return World::Current().Service<CanvasList>().canvases;
  static std::vector<Canvas*> none;  // no world, no canvases
  none.clear();
  return none;
}

constexpr int kOrderRange = 1 << 20;

// A template over the visitor, so the drawing pass calls its own without wrapping it.
template <typename Visitor>
void Visit(GameObject& object, const Rect& parentRect, GroupState group, bool isRoot,
           Visitor& visit) {
  if (!object.ActiveInHierarchy()) return;
  // A nested canvas draws its own subtree.
  if (!isRoot)
    if (Canvas* nested = object.Get<Canvas>(); nested && nested->Enabled()) return;
  group = CanvasGroup::Apply(object, group);
  Rect rect = parentRect;
  // The root keeps the canvas rectangle as it is. An object without a UiTransform hands its
  // parent's rectangle on to its children unchanged.
  if (!isRoot)
    if (UiTransform* ui = object.Get<UiTransform>()) rect = ui->LayoutIn(parentRect);
  if (object.Get<UiTransform>())
    object.ForEach<Graphic>([&](Graphic* g) {
      if (g->Enabled()) visit(*g, rect, group);
    });
  // Children come after their parent's graphics, so they are drawn on top of them, and later
  // siblings on top of earlier ones.
  for (GameObject* child : object.Children()) Visit(*child, rect, group, false, visit);
}

}  // namespace

Canvas::~Canvas() {
  // If the canvas is destroyed while still registered, the registry and the renderer would
  // otherwise be left with a pointer to it.
  if (_registered) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    Renderer::RemoveOverlay(this);
  }
}

void Canvas::OnEnable() {
  if (_registered) return;
  Registry().push_back(this);
  Renderer::AddOverlay(this);
  _registered = true;
}

void Canvas::OnDisable() {
  if (!_registered) return;
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  Renderer::RemoveOverlay(this);
  _registered = false;
}

Camera* Canvas::WorldCamera() const {
  return _camera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
  _camera = camera;
}

Vector2 Canvas::PixelSize() const {
  if (_renderMode == RenderMode::ScreenSpaceCamera) {
    const Camera* camera = _camera ? _camera.Get() : Camera::Main();
    if (camera)
      return {static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight())};
  }
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = gameObject().Get<CanvasScaler>();
  if (!scaler || !scaler->Enabled()) return 1;
  float s = scaler->ComputeScale(PixelSize());
  // A zero, negative, infinite or NaN scale becomes 1, because RootRect and ScreenToCanvas divide
  // by this value.
  return s > 0 && std::isfinite(s) ? s : 1;
}

Rect Canvas::RootRect() const {
  Vector2 size = PixelSize() / ScaleFactor();
  return {0, 0, size.x, size.y};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  float s = ScaleFactor();
  // On a canvas 600 pixels high at scale 2, the point (10, 20) lands at (20, 600 - 40) = (20,
  // 560).
  return {p.x * s, PixelSize().y - p.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
  float s = ScaleFactor();
  return {p.x / s, (PixelSize().y - p.y) / s};
}

void Canvas::VisitGraphics(const GraphicVisitor& visit) const {
  Visit(gameObject(), RootRect(), GroupState{}, true, visit);
}

template <typename Visitor>
void Canvas::VisitInOrder(Visitor& visit) const {
  Visit(gameObject(), RootRect(), GroupState{}, true, visit);
}

int Canvas::OverlayOrder() const {
  // The clamp keeps the two render modes in ranges that cannot overlap: camera canvases end at
  // 1048575, and overlay canvases start at 2097152 - 1048575 = 1048577.
  int order = std::clamp(_sortingOrder, -kOrderRange + 1, kOrderRange - 1);
  return _renderMode == RenderMode::ScreenSpaceOverlay ? order + 2 * kOrderRange : order;
}

void Canvas::DrawOverlay(DrawList& list) {
  if (!IsActiveAndEnabled()) return;
  float scale = ScaleFactor();
  float height = PixelSize().y;
  std::vector<UiVertex>& vertices = _vertices;
  std::vector<uint16_t>& indices = _indices;
  auto draw = [&](Graphic& g, const Rect& rect, const GroupState& group) {
    if (group.alpha <= 0) return;
    const std::vector<UiMeshVertex>& mesh = g.MeshFor(rect.Size(), scale);
    if (mesh.size() < 3) return;
    // The default shader draws colour times texture: a mesh transparent at every vertex shows
    // nothing (a darkening or a haze faded out), so it costs no fill.
    if (g.Shader().empty() || g.Shader() == Renderer::DefaultShaderName()) {
      bool seen = false;
      for (const UiMeshVertex& v : mesh) seen = seen || v.color.a > 0;
      if (!seen) return;
    }
    UiTransform* ui = g.RectTransform();
    Vector2 pivot{rect.x + rect.width * ui->Pivot().x, rect.y + rect.height * ui->Pivot().y};
    TextureId texture = g.MainTexture();
    // Indices are 16-bit, so long meshes go in pieces of whole triangles.
    constexpr size_t kChunk = 65535;
    // The piece size is a multiple of 3 (3 * 21845), so a cut never splits a triangle. A mesh of
    // 70000 vertices goes out as 65535 and then 4464, its one leftover vertex dropped.
    for (size_t start = 0; start + 3 <= mesh.size(); start += kChunk) {
      size_t count = std::min(kChunk, mesh.size() - start);
      count -= count % 3;
      vertices.resize(count);
      indices.resize(count);
      for (size_t i = 0; i < count; ++i) {
        const UiMeshVertex& v = mesh[start + i];
        // Mesh positions are relative to the pivot, so the pivot is added in canvas units before
        // scaling and flipping y.
        Vector2 p{(pivot.x + v.position.x) * scale, height - (pivot.y + v.position.y) * scale};
        vertices[i] = ToUiVertex(v, p, group.alpha);
        indices[i] = static_cast<uint16_t>(i);
      }
      list.AddTriangles(texture, g.Shader(), vertices.data(), count, indices.data(), count);
    }
  };
  VisitInOrder(draw);
}

std::vector<Canvas*> Canvas::AllSorted() {
  std::vector<Canvas*> result;
  AllSorted(result);
  return result;
}

void Canvas::AllSorted(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Registry())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // An insertion sort: stable without a buffer of its own, and the canvases are few.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    int order = c->OverlayOrder();
    size_t j = i;
    // The strict comparison never moves a canvas past one of equal order, so ties stay in the
    // order they were enabled.
    for (; j > 0 && out[j - 1]->OverlayOrder() > order; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

float CanvasScaler::ScaleWithScreen(Vector2 screen, Vector2 reference, float match) {
  // Sizes of zero or less have no usable logarithm, so they give a neutral scale. As an example, a
  // 1600x600 screen with an 800x600 reference has logs 1 and 0; a match of 0.5 blends them to 0.5,
  // a scale of about 1.41.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(match)));
}

float CanvasScaler::ComputeScale(Vector2 screenPixels) const {
  if (_mode == ScaleMode::ScaleWithScreenSize)
    return ScaleWithScreen(screenPixels, _reference, _match);
  return _scaleFactor;
}

GroupState CanvasGroup::Apply(const GameObject& object, GroupState state) {
  object.ForEach<CanvasGroup>([&](const CanvasGroup* g) {
    if (!g->Enabled()) return;
    // The reset comes before this group's own values are folded in, so those still count: an alpha
    // of 0.5 below a group of 0.2 gives 0.5 instead of 0.1.
    if (g->_ignoreParentGroups) state = GroupState{};
    state.alpha *= g->_alpha;
    state.interactable = state.interactable && g->_interactable;
    state.blocksRaycasts = state.blocksRaycasts && g->_blocksRaycasts;
  });
  return state;
}

GroupState CanvasGroup::StateOf(const GameObject& object) {
  // From the top down, so that IgnoreParentGroups cuts off what lies above it.
  const GameObject* parent = object.Parent();
  // The recursion reaches the topmost ancestor before the first Apply runs, so the cost of a call
  // grows with the object's depth.
  return Apply(object, parent ? StateOf(*parent) : GroupState{});
}

}  // namespace engine
