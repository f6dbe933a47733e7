#pragma once
// A list of actions run together, such as a Button's onClick. Listeners may add or remove
// listeners (or destroy the button) while it runs: each Invoke runs the list as it was.

#include <functional>
#include <utility>
#include <vector>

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
  void Invoke() const {
    auto copy = _listeners;
    for (auto& entry : copy)
      if (entry.second) entry.second();
  }

 private:
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextId = 0;
};

}  // namespace engine
