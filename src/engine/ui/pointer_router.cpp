/*
 * Turns queued pointer input into IPointerHandler calls and ties each pointer to the object it was
 * pressed on until its release. DispatchPointers() passes each event to Route(). A press looks for
 * a target, UI graphics before colliders, and stores that object and its handlers in a capture
 * slot; later moves and the release go to those handlers wherever the pointer is by then. A mouse
 * move without a capture updates the hovered button instead. ClickButton() sends a press and a
 * release through the same Route(), so a scripted click can be blocked just as a real one can.
 */
#include "engine/ui/pointer_router.h"

#include <array>
#include <memory>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input_tap.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_transform.h"

namespace engine {
namespace {

// Disabled handlers do not count, so an object with nothing but those is passed over and the
// search in HandlerObject() goes on to its parent.
bool HasHandler(GameObject& object) {
  for (const auto& c : object.Components())
    if (dynamic_cast<IPointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

// A handler's fault is logged with its component; the other handlers still get the event.
template <typename Fn>
void Deliver(Component* c, const char* what, Fn&& fn) {
  Guarded([c] { return c->TypeName(); }, what, std::forward<Fn>(fn));
}

}  // namespace

// The world owns its router, so a router never outlives its world nor passes to another.
PointerRouter& PointerRouter::Install(World& world) {
  // An earlier router goes first, along with its captures and hover, so installing twice does not
  // register two systems.
  Uninstall(world);
  PointerRouter& router = world.Service<PointerRouter>();
  world.AddSystem(&router);
  return router;
}

void PointerRouter::Uninstall(World& world) {
  PointerRouter* router = world.FindService<PointerRouter>();
  if (!router) return;
  // Unregistered before the service is dropped, so the world's system list is not left pointing at
  // a router that is gone.
  world.RemoveSystem(router);
  world.DropService<PointerRouter>();
}

PointerRouter* PointerRouter::Current() {
  if (!World::HasCurrent()) return nullptr;
  World& world = World::Current();
  PointerRouter* router = world.FindService<PointerRouter>();
  // A router that exists but is not registered as a system counts as none.
  return router && world.HasSystem(router) ? router : nullptr;
}

void PointerRouter::DispatchPointers() {
  Input::TakePointerEvents(_events);
  for (const PointerInput& e : _events) Route(e);
  _events.clear();
}

Graphic* PointerRouter::GraphicAt(Vector2 screen) {
  // A press asks for the canvases in order; the list keeps its room from press to press.
  static std::vector<Canvas*> canvases;
  Canvas::AllSorted(canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& canvas = **it;
    Vector2 p = canvas.ScreenToCanvas(screen);
    Graphic* top = nullptr;
    // Drawing order is bottom to top, so the last hit is the topmost.
    canvas.VisitGraphics([&](Graphic& g, const Rect& rect, const GroupState& group) {
      // A graphic that does not block, or whose group does not, is passed over, and the press can
      // reach what lies below it.
      if (g.BlocksPointer() && group.blocksRaycasts && rect.Contains(p)) top = &g;
    });
    // The first canvas with a hit ends the search, even if that graphic has no handler.
    if (top) return top;
  }
  return nullptr;
}

GameObject* PointerRouter::HandlerObject(GameObject* from) {
  for (GameObject* o = from; o; o = o->Parent())
    if (HasHandler(*o)) return o;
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
  // The second bound keeps the index inside the 64 slots whatever count comes back.
  for (int i = 0; i < count && i < static_cast<int>(hits.size()); ++i) {
    Collider2D* c = hits[static_cast<size_t>(i)];
    // A collider with no handler on itself or a parent is skipped, so scenery in front does not
    // stop a press. Graphics differ: a blocking one stops it either way.
    if (!c || !c->IsActiveAndEnabled() || !HandlerObject(&c->gameObject())) continue;
    float z = c->transform().Position().z;
    // The smallest z wins and a tie keeps the earlier hit: with z values 2, -1, -1 the second is
    // chosen.
    if (!best || z < bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

GameObject* PointerRouter::FindPressTarget(Vector2 screen, bool& swallowed) const {
  swallowed = false;
  // A graphic under the pointer settles the result, and colliders are not tried. If no handler is
  // found for it, the result is null with swallowed set, which tells this case from a press on
  // nothing at all.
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

PointerRouter::Capture* PointerRouter::FindCapture(int pointerId) {
  for (Capture& c : _captures)
    if (c.down && c.pointerId == pointerId) return &c;
  return nullptr;
}

const PointerRouter::Capture* PointerRouter::FindCapture(int pointerId) const {
  return const_cast<PointerRouter*>(this)->FindCapture(pointerId);
}

GameObject* PointerRouter::CaptureOf(int pointerId) const {
  const Capture* c = FindCapture(pointerId);
  return c ? c->object.Get() : nullptr;
}

// Gives each nesting level of Route() its own scratch list: a handler that calls ClickButton()
// runs Route() at depth 2, which fills list 1 while list 0 is still being walked. The depth must
// be at least 1 here, or the index below would wrap; Route() raises it before any call.
std::vector<Ref<Component>>& PointerRouter::InTurn() {
  if (_inTurn.size() < _depth) _inTurn.resize(_depth);
  std::vector<Ref<Component>>& list = _inTurn[_depth - 1];
  list.clear();
  return list;
}

void PointerRouter::EndCapture(Capture& capture, const PointerEvent& event) {
  // Handlers may destroy objects or start new presses: the handlers are copied out first, and
  // the slot, free again, keeps its room for the next press.
  capture.down = false;
  // Cleared before delivery, so CaptureOf() already returns null for this press inside
  // OnPointerUp.
  capture.object = nullptr;
  std::vector<Ref<Component>>& handlers = InTurn();
  handlers.assign(capture.handlers.begin(), capture.handlers.end());
  capture.handlers.clear();
  Deliver(handlers, &IPointerHandler::OnPointerUp, "OnPointerUp", event);
  handlers.clear();
}

void PointerRouter::Deliver(const std::vector<Ref<Component>>& handlers,
                            void (IPointerHandler::*method)(const PointerEvent&), const char* name,
                            const PointerEvent& event) {
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.Get();
    // Checked again for each call, since an earlier handler in the same list may have destroyed or
    // disabled this one.
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<IPointerHandler*>(c))
      engine::Deliver(c, name, [&] { (h->*method)(event); });
  }
}

void PointerRouter::Route(const PointerInput& input) {
  PointerEvent event{input.pointerId, input.position};
  // Lowers the depth again on every way out of Route(), the early returns included.
  struct Depth {
    size_t& depth;
    explicit Depth(size_t& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(_depth);
  switch (input.type) {
    case PointerInput::Type::Down: {
      // A press on a pointer still held (a lost release) first ends the old one.
      if (Capture* old = FindCapture(input.pointerId)) EndCapture(*old, event);
      bool swallowed = false;
      // Searched after the old press has ended, as its OnPointerUp may have changed what lies
      // under the pointer.
      GameObject* target = FindPressTarget(input.position, swallowed);
      if (!target) return;
      // A free slot, or a new one: a handful of fingers make a handful of slots in all.
      Capture* capture = nullptr;
      for (Capture& c : _captures)
        if (!c.down) {
          capture = &c;
          break;
        }
      if (!capture) capture = &_captures.emplace_back();
      capture->down = true;
      capture->pointerId = input.pointerId;
      capture->object = target;
      capture->handlers.clear();
      // The handler list is fixed at the press: a component enabled or added later gets no drag or
      // release from it.
      for (const auto& c : target->Components())
        if (dynamic_cast<IPointerHandler*>(c.get()) && c->IsActiveAndEnabled())
          capture->handlers.emplace_back(c.get());
      std::vector<Ref<Component>>& handlers = InTurn();
      // Delivery walks a copy because a handler may route input that ends this capture and clears
      // its list. The capture is not touched again after this.
      handlers.assign(capture->handlers.begin(), capture->handlers.end());
      Deliver(handlers, &IPointerHandler::OnPointerDown, "OnPointerDown", event);
      handlers.clear();
      return;
    }
    case PointerInput::Type::Move: {
      Capture* capture = FindCapture(input.pointerId);
      if (!capture) {
        // Just the mouse hovers; other pointers moving without a capture are ignored. While the
        // mouse holds a capture, the hover stays as it was.
        if (input.pointerId == kMousePointerId) Hover(input.position);
        return;
      }
      std::vector<Ref<Component>>& handlers = InTurn();
      handlers.assign(capture->handlers.begin(), capture->handlers.end());
      Deliver(handlers, &IPointerHandler::OnDrag, "OnDrag", event);
      handlers.clear();
      return;
    }
    case PointerInput::Type::Up: {
      if (Capture* capture = FindCapture(input.pointerId)) EndCapture(*capture, event);
      return;
    }
  }
}

Button* PointerRouter::Hovered() const {
  return _hovered.Get();
}

void PointerRouter::Hover(Vector2 screen) {
  GameObject* target = PressTargetAt(screen);
  // A target that handles presses but has no Button clears the hover.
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
    // Names may repeat: an inactive object, or one without an enabled Button, is skipped and the
    // search goes on to the next of that name.
    if (o->IsDestroying() || o->Name() != objectName || !o->ActiveInHierarchy()) continue;
    Button* b = o->Get<Button>();
    if (b && b->IsActiveAndEnabled()) return b;
  }
  return nullptr;
}

bool PointerRouter::ClickButton(const std::string& objectName) {
  // Told before the lookup, so the tap also hears of clicks that then fail.
  if (InputTap* tap = InputTap::Current()) tap->Click(objectName);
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
  // Counts real onClick calls, so a button covered by another graphic at its centre yields false.
  // The listener refers to a local variable and must be gone before this method returns.
  int id = button->onClick.AddListener([&clicks] { ++clicks; });
  Ref<Button> ref = button;
  router->Route({PointerInput::Type::Down, kScriptPointerId, centre});
  router->Route({PointerInput::Type::Up, kScriptPointerId, centre});
  // The click may have destroyed the button, in which case there is no listener left to remove.
  if (ref) ref->onClick.RemoveListener(id);
  return clicks > 0;
}

}  // namespace engine
