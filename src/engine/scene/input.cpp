#include "engine/scene/input.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine {

detail::InputState& Input::S() {
  if (World::HasCurrent()) return World::Current().InputQueue();
  // No world: a fresh state on every call, so what is fed is dropped.
  static detail::InputState none;
  none = {};
  return none;
}

void Input::QueuePointer(PointerInput event) {
  detail::InputState& s = S();
  // A position that is not a number reaches nothing: a press or a move there is dropped, and a
  // release still lets go, off the screen so that it clicks nothing.
  if (!IsFinite(event.position)) {
    Log::Warning("Pointer {0} at a non-finite position ignored", event.pointerId);
    if (event.type != PointerInput::Type::Up) return;
    event.position = {-1, -1};
  }
  s.pointerQueue.push_back(event);
  switch (event.type) {
    case PointerInput::Type::Down:
      s.keyboardInUse = false;
      if (std::find(s.pointersDown.begin(), s.pointersDown.end(), event.pointerId) ==
          s.pointersDown.end())
        s.pointersDown.push_back(event.pointerId);
      if (!s.primaryHeld || event.pointerId == -1) {
        s.primaryId = event.pointerId;
        s.primaryHeld = true;
        ++s.primaryPresses;
        s.primaryDownPosition = event.position;
      }
      break;
    case PointerInput::Type::Move:
      break;
    case PointerInput::Type::Up:
      s.pointersDown.erase(
          std::remove(s.pointersDown.begin(), s.pointersDown.end(), event.pointerId),
          s.pointersDown.end());
      if (event.pointerId == s.primaryId) s.primaryHeld = false;
      break;
  }
  if (event.pointerId == s.primaryId || event.pointerId == -1) s.primaryPosition = event.position;
}

void Input::BeginFrame() {
  detail::InputState& s = S();
  s.down.clear();
  s.up.clear();
  for (const detail::KeyEvent& e : s.keyQueue) {
    if (e.down) {
      s.keyboardInUse = true;
      if (s.held.insert(e.key).second) s.down.insert(e.key);
    } else if (s.held.erase(e.key) > 0) {
      s.up.insert(e.key);
    }
  }
  s.keyQueue.clear();
}

std::vector<PointerInput> Input::TakePointerEvents() {
  std::vector<PointerInput> events;
  events.swap(S().pointerQueue);
  return events;
}

void Input::TakePointerEvents(std::vector<PointerInput>& into) {
  into.clear();
  into.swap(S().pointerQueue);
}

}  // namespace engine
