#include "engine/ui/pointer_router.h"

#include <array>
#include <memory>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_transform.h"

namespace engine {
namespace {

std::vector<IPointerHandler*> HandlersOn(GameObject& object) {
  std::vector<IPointerHandler*> result;
  for (const auto& c : object.Components())
    if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && c->IsActiveAndEnabled())
      result.push_back(h);
  return result;
}

// A handler's fault is logged with its component; the other handlers still get the event.
template <typename Fn>
void Deliver(Component* c, const char* what, Fn&& fn) {
  Guarded([c] { return c->TypeName(); }, what, std::forward<Fn>(fn));
}

}  // namespace

// The world owns its router, so a router never outlives its world nor passes to another.
PointerRouter& PointerRouter::Install(World& world) {
  Uninstall(world);
  PointerRouter& router = world.Service<PointerRouter>();
  world.AddSystem(&router);
  return router;
}

void PointerRouter::Uninstall(World& world) {
  PointerRouter* router = world.FindService<PointerRouter>();
  if (!router) return;
  world.RemoveSystem(router);
  world.DropService<PointerRouter>();
}

PointerRouter* PointerRouter::Current() {
  if (!World::HasCurrent()) return nullptr;
  World& world = World::Current();
  PointerRouter* router = world.FindService<PointerRouter>();
  return router && world.HasSystem(router) ? router : nullptr;
}

void PointerRouter::DispatchPointers() {
  Input::TakePointerEvents(_events);
  for (const PointerInput& e : _events) Route(e);
  _events.clear();
}

Graphic* PointerRouter::GraphicAt(Vector2 screen) {
  std::vector<Canvas*> canvases = Canvas::AllSorted();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& canvas = **it;
    Vector2 p = canvas.ScreenToCanvas(screen);
    Graphic* top = nullptr;
    // Drawing order is bottom to top, so the last hit is the topmost.
    canvas.VisitGraphics([&](Graphic& g, const Rect& rect, const GroupState& group) {
      if (g.BlocksPointer() && group.blocksRaycasts && rect.Contains(p)) top = &g;
    });
    if (top) return top;
  }
  return nullptr;
}

GameObject* PointerRouter::HandlerObject(GameObject* from) {
  for (GameObject* o = from; o; o = o->Parent())
    if (!HandlersOn(*o).empty()) return o;
  return nullptr;
}

Collider2D* PointerRouter::ColliderAt(Vector2 screen) {
  Camera* camera = Camera::Main();
  if (!camera) return nullptr;
  Vector2 world = camera->ScreenToWorld(screen);
  std::array<Collider2D*, 64> hits{};
  int count = Physics::OverlapPoint(world, Physics::kAllLayers, hits);
  Collider2D* best = nullptr;
  float bestZ = 0;
  for (int i = 0; i < count && i < static_cast<int>(hits.size()); ++i) {
    Collider2D* c = hits[static_cast<size_t>(i)];
    if (!c || !c->IsActiveAndEnabled() || !HandlerObject(&c->gameObject())) continue;
    float z = c->transform().Position().z;
    if (!best || z < bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

GameObject* PointerRouter::FindPressTarget(Vector2 screen, bool& swallowed) const {
  swallowed = false;
  if (Graphic* g = GraphicAt(screen)) {
    GameObject* target = HandlerObject(&g->gameObject());
    swallowed = target == nullptr;
    return target;
  }
  if (Collider2D* c = ColliderAt(screen)) return HandlerObject(&c->gameObject());
  return nullptr;
}

GameObject* PointerRouter::PressTargetAt(Vector2 screen) const {
  bool swallowed = false;
  return FindPressTarget(screen, swallowed);
}

GameObject* PointerRouter::CaptureOf(int pointerId) const {
  auto it = _captures.find(pointerId);
  return it == _captures.end() ? nullptr : it->second.object.Get();
}

void PointerRouter::Route(const PointerInput& input) {
  PointerEvent event{input.pointerId, input.position};
  // Handlers may destroy objects or start new presses, so capture lists are copied out first.
  auto deliver = [&](const Capture& capture, auto method, const char* name) {
    for (const Ref<Component>& ref : capture.handlers) {
      Component* c = ref.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<IPointerHandler*>(c))
        Deliver(c, name, [&] { (h->*method)(event); });
    }
  };
  switch (input.type) {
    case PointerInput::Type::Down: {
      // A press on a pointer still held (a lost release) first ends the old one.
      if (auto it = _captures.find(input.pointerId); it != _captures.end()) {
        Capture old = it->second;
        _captures.erase(it);
        deliver(old, &IPointerHandler::OnPointerUp, "OnPointerUp");
      }
      bool swallowed = false;
      GameObject* target = FindPressTarget(input.position, swallowed);
      if (!target) return;
      Capture capture;
      capture.object = target;
      for (const auto& c : target->Components())
        if (dynamic_cast<IPointerHandler*>(c.get()) && c->IsActiveAndEnabled())
          capture.handlers.emplace_back(c.get());
      _captures[input.pointerId] = capture;
      deliver(capture, &IPointerHandler::OnPointerDown, "OnPointerDown");
      return;
    }
    case PointerInput::Type::Move: {
      auto it = _captures.find(input.pointerId);
      if (it == _captures.end()) {
        if (input.pointerId == kMousePointerId) Hover(input.position);
        return;
      }
      // A drag comes every frame: copy into storage kept from one to the next.
      _handlersInTurn.assign(it->second.handlers.begin(), it->second.handlers.end());
      for (const Ref<Component>& ref : _handlersInTurn) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<IPointerHandler*>(c))
          Deliver(c, "OnDrag", [&] { h->OnDrag(event); });
      }
      _handlersInTurn.clear();
      return;
    }
    case PointerInput::Type::Up: {
      auto it = _captures.find(input.pointerId);
      if (it == _captures.end()) return;
      Capture capture = it->second;
      _captures.erase(it);
      deliver(capture, &IPointerHandler::OnPointerUp, "OnPointerUp");
      return;
    }
  }
}

Button* PointerRouter::Hovered() const {
  return _hovered.Get();
}

void PointerRouter::Hover(Vector2 screen) {
  GameObject* target = PressTargetAt(screen);
  Button* now = target ? target->Get<Button>() : nullptr;
  if (now == _hovered.Get()) return;
  if (Button* old = _hovered.Get()) old->SetHovered(false);
  _hovered = now;
  if (now) now->SetHovered(true);
}

Button* PointerRouter::FindButton(const std::string& objectName) {
  if (!World::HasCurrent()) return nullptr;
  // By name first and without a list of every button: hint overlays look buttons up each frame.
  for (const auto& o : World::Current().Objects()) {
    if (o->IsDestroying() || o->Name() != objectName || !o->ActiveInHierarchy()) continue;
    Button* b = o->Get<Button>();
    if (b && b->IsActiveAndEnabled()) return b;
  }
  return nullptr;
}

bool PointerRouter::ClickButton(const std::string& objectName) {
  Button* button = FindButton(objectName);
  if (!button) {
    Log::Warning("No active button named {0} to click", objectName);
    return false;
  }
  PointerRouter* router = Current();
  if (!router) {
    Log::Warning("No pointer router to click {0} through", objectName);
    return false;
  }
  const UiTransform* ui = button->gameObject().Get<UiTransform>();
  if (!ui) return false;
  Vector2 centre = ui->ScreenRect().Center();
  int clicks = 0;
  int id = button->onClick.AddListener([&clicks] { ++clicks; });
  Ref<Button> ref = button;
  router->Route({PointerInput::Type::Down, kScriptPointerId, centre});
  router->Route({PointerInput::Type::Up, kScriptPointerId, centre});
  if (ref) ref->onClick.RemoveListener(id);
  return clicks > 0;
}

}  // namespace engine
