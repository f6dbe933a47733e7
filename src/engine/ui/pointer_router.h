#pragma once
// Routes pointer events (mouse and each touch finger independently) to IPointerHandlers.
// A press goes to the topmost UI graphic under it that catches the pointer (canvases from the
// highest order down, later siblings above earlier ones); the handlers are those on the first
// object from that graphic up its parents that has any. A graphic that catches the press with no
// handler above it swallows it. When no graphic catches it, the press goes to the 2D collider
// under the pointer nearest the camera (smallest z) that has a handler on its object or an
// ancestor. Drags and the release of that pointer go wherever its press went.
//
//   PointerRouter::Install(app.world());          // once, next to Physics::Install
//   PointerRouter::ClickButton("PlayButton");     // a scripted click through the same path

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

class Button;
class Collider2D;
class Graphic;

class PointerRouter final : public EngineSystem, public WorldService {
 public:
  // The pointer id scripted clicks use, clear of the mouse (-1) and of touch finger ids.
  static constexpr int kScriptPointerId = 1 << 20;
  // The mouse's pointer id: only the mouse hovers (a finger is never over anything unpressed).
  static constexpr int kMousePointerId = -1;

  // Creates the router for the world (replacing an earlier one), which owns it, and returns it.
  static PointerRouter& Install(World& world);
  static void Uninstall(World& world);
  // The router of the current world, or nullptr.
  static PointerRouter* Current();

  // Takes the queued pointer events of this frame and routes them.
  void DispatchPointers() override;
  void SceneUnloading() override {
    for (Capture& c : _captures) {
      c.down = false;
      c.object = nullptr;
      c.handlers.clear();
    }
    _hovered = nullptr;
  }
  // Routes one event at once.
  void Route(const PointerInput& event);

  // The topmost graphic that catches a press at the screen point, or nullptr.
  static Graphic* GraphicAt(Vector2 screen);
  // The collider a press at the screen point would reach when no graphic takes it.
  static Collider2D* ColliderAt(Vector2 screen);
  // The object whose handlers would take a press there (or nullptr: nothing, or swallowed).
  GameObject* PressTargetAt(Vector2 screen) const;
  // The object that took the press of a pointer that is still down, or nullptr.
  GameObject* CaptureOf(int pointerId) const;
  // The button under the mouse while no button of it is down, or nullptr.
  Button* Hovered() const;

  // Finds the active Button on an object with that name.
  static Button* FindButton(const std::string& objectName);
  // Presses and releases at the centre of the named button through the router; true when the
  // button's onClick ran (not when something above it took the press or it is not interactable).
  static bool ClickButton(const std::string& objectName);

 private:
  // A pointer that is down and where its press went. Slots are kept when the pointer goes up,
  // so a press reuses one, its handler list's room with it, and allocates nothing.
  struct Capture {
    bool down = false;
    int pointerId = 0;
    Ref<GameObject> object;
    std::vector<Ref<Component>> handlers;
  };
  static GameObject* HandlerObject(GameObject* from);
  GameObject* FindPressTarget(Vector2 screen, bool& swallowed) const;
  void Hover(Vector2 screen);
  Capture* FindCapture(int pointerId);
  const Capture* FindCapture(int pointerId) const;
  // Frees the slot, then tells its handlers the pointer went up.
  void EndCapture(Capture& capture, const PointerEvent& event);
  static void Deliver(const std::vector<Ref<Component>>& handlers,
                      void (IPointerHandler::*method)(const PointerEvent&), const char* name,
                      const PointerEvent& event);

  std::vector<Capture> _captures;
  Ref<Button> _hovered;
  std::vector<PointerInput> _events;  // of this frame, being routed
  // The handlers being told, copied out of their slot first: a handler may press, release or
  // destroy, and the slots may move. One list for each event being routed at once (a handler's
  // scripted click routes inside another's), kept from one event to the next.
  std::vector<std::vector<Ref<Component>>> _inTurn;
  size_t _depth = 0;
  std::vector<Ref<Component>>& InTurn();
};

}  // namespace engine
