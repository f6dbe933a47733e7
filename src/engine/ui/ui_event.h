#pragma once
// A list of actions run together, such as a Button's onClick. Listeners may add or remove
// listeners (or destroy the button) while it runs: each Invoke runs the list as it was.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/guard.h"

namespace engine {

class UiEvent {
 public:
  using Listener = std::function<void()>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    _listeners.emplace_back(++_nextId, std::move(listener));
    return _nextId;
  }
  void RemoveListener(int id) {
    for (size_t i = 0; i < _listeners.size(); ++i)
      if (_listeners[i].first == id) {
        _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  void RemoveAllListeners() { _listeners.clear(); }
  size_t ListenerCount() const { return _listeners.size(); }
  // A listener that throws is logged as `owner`.`what` (a button's object and "onClick", say);
  // the others still run.
  void Invoke(std::string_view owner = "UiEvent", const char* what = "listener") const {
    auto copy = _listeners;
    for (auto& entry : copy)
      if (entry.second) Guarded([owner] { return owner; }, what, entry.second);
  }

 private:
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextId = 0;
};

}  // namespace engine
