#include "engine/scene/input.h"

#include "engine/base/log.h"

namespace engine {

void Input::QueuePointer(PointerInput event) {
  // A position that is not a number reaches nothing: a press or a move there is dropped, and a
  // release still lets go, off the screen so that it clicks nothing.
  if (!IsFinite(event.position)) {
    Log::Warning("Pointer {0} at a non-finite position ignored", event.pointerId);
    if (event.type != PointerInput::Type::Up) return;
    event.position = {-1, -1};
  }
  _s.pointerQueue.push_back(event);
  switch (event.type) {
    case PointerInput::Type::Down:
      _s.pointersDown.insert(event.pointerId);
      if (!_s.primaryHeld || event.pointerId == -1) {
        _s.primaryId = event.pointerId;
        _s.primaryHeld = true;
        ++_s.primaryPresses;
        _s.primaryDownPosition = event.position;
      }
      break;
    case PointerInput::Type::Move:
      break;
    case PointerInput::Type::Up:
      _s.pointersDown.erase(event.pointerId);
      if (event.pointerId == _s.primaryId) _s.primaryHeld = false;
      break;
  }
  if (event.pointerId == _s.primaryId || event.pointerId == -1) _s.primaryPosition = event.position;
}

void Input::BeginFrame() {
  _s.down.clear();
  _s.up.clear();
  for (const detail::KeyEvent& e : _s.keyQueue) {
    if (e.down) {
      if (_s.held.insert(e.key).second) _s.down.insert(e.key);
    } else if (_s.held.erase(e.key) > 0) {
      _s.up.insert(e.key);
    }
  }
  _s.keyQueue.clear();
}

std::vector<PointerInput> Input::TakePointerEvents() {
  std::vector<PointerInput> events;
  events.swap(_s.pointerQueue);
  return events;
}

}  // namespace engine
