#pragma once
// Keyboard and pointer state for one frame. The back end (SDL or a scenario) queues raw events;
// the frame loop applies the keys at the start of the frame and the pointer router takes the
// pointer events. The mouse is pointer -1; each touch finger keeps its own id. Each World keeps
// its own input; these read and feed the current one's (with no world, events are dropped).

#include <cstdint>
#include <set>
#include <vector>

#include "engine/base/math.h"

namespace engine {

enum class Key : int {
  Unknown = 0,
  Escape,
  Space,
  Return,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  F11,
  A,
  D,
  S,
  W,
  P,
  Q,
  R,
  M
};

struct PointerInput {
  enum class Type : int { Down = 0, Move = 1, Up = 2 };
  Type type = Type::Down;
  int pointerId = -1;
  Vector2 position;  // screen pixels, y down
};

namespace detail {
// Kept by each World.
struct KeyEvent {
  Key key;
  bool down;
};

struct InputState {
  std::set<Key> held, down, up;
  std::vector<KeyEvent> keyQueue;
  std::vector<PointerInput> pointerQueue;
  // The pointers that are down, in the order they went down: a flat list keeps its room, so a
  // press after the first allocates nothing.
  std::vector<int> pointersDown;
  int primaryId = -2;
  bool primaryHeld = false;
  Vector2 primaryPosition;
  uint64_t primaryPresses = 0;
  Vector2 primaryDownPosition;
  bool keyboardInUse = false;
};
}  // namespace detail

class Input {
 public:
  static bool GetKey(Key key) { return S().held.count(key) > 0; }
  static bool GetKeyDown(Key key) { return S().down.count(key) > 0; }
  static bool GetKeyUp(Key key) { return S().up.count(key) > 0; }
  // The primary pointer: the mouse, or the first finger that is down.
  static Vector2 PointerPosition() { return S().primaryPosition; }
  static bool PointerHeld() { return S().primaryHeld; }
  // Counts the primary pointer's presses, so a reader can tell a new press from a held one, and
  // where the latest one went down.
  static uint64_t PointerPresses() { return S().primaryPresses; }
  static Vector2 PointerDownPosition() { return S().primaryDownPosition; }
  // The player's last press was a key rather than a pointer: menus show their keyboard focus.
  static bool KeyboardInUse() { return S().keyboardInUse; }

  // Fed by the back end.
  static void QueueKey(Key key, bool down) { S().keyQueue.push_back({key, down}); }
  static void QueuePointer(PointerInput event);
  // Starts a frame: applies the queued keys.
  static void BeginFrame();
  // The pointer events queued since the last call, for the pointer router.
  static std::vector<PointerInput> TakePointerEvents();
  // The same into INTO (emptied first), which hands its storage to the queue in exchange, so a
  // router that keeps its vector allocates nothing frame after frame.
  static void TakePointerEvents(std::vector<PointerInput>& into);
  // Drops what is queued, keeping the storage.
  static void ClearPointerEvents() { S().pointerQueue.clear(); }

 private:
  static detail::InputState& S();
};

}  // namespace engine
