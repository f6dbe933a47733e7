#pragma once
// Keyboard and pointer state for one frame. The back end (SDL or a scenario) queues raw events;
// the frame loop applies the keys at the start of the frame and the pointer router takes the
// pointer events. The mouse is pointer -1; each touch finger keeps its own id.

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
struct KeyEvent {
  Key key;
  bool down;
};

struct InputState {
  std::set<Key> held, down, up;
  std::vector<KeyEvent> keyQueue;
  std::vector<PointerInput> pointerQueue;
  std::set<int> pointersDown;
  int primaryId = -2;
  bool primaryHeld = false;
  Vector2 primaryPosition;
  uint64_t primaryPresses = 0;
  Vector2 primaryDownPosition;
};
}  // namespace detail

class Input {
 public:
  static bool GetKey(Key key) { return _s.held.count(key) > 0; }
  static bool GetKeyDown(Key key) { return _s.down.count(key) > 0; }
  static bool GetKeyUp(Key key) { return _s.up.count(key) > 0; }
  // The primary pointer: the mouse, or the first finger that is down.
  static Vector2 PointerPosition() { return _s.primaryPosition; }
  static bool PointerHeld() { return _s.primaryHeld; }
  // Counts the primary pointer's presses, so a reader can tell a new press from a held one, and
  // where the latest one went down.
  static uint64_t PointerPresses() { return _s.primaryPresses; }
  static Vector2 PointerDownPosition() { return _s.primaryDownPosition; }

  // Fed by the back end.
  static void QueueKey(Key key, bool down) { _s.keyQueue.push_back({key, down}); }
  static void QueuePointer(PointerInput event);
  // Starts a frame: applies the queued keys.
  static void BeginFrame();
  // The pointer events queued since the last call, for the pointer router.
  static std::vector<PointerInput> TakePointerEvents();
  static void Reset() { _s = detail::InputState{}; }

 private:
  static inline detail::InputState _s;
};

}  // namespace engine
