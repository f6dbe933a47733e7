#pragma once
// "Leave this wave?": asked before the pause menu's Restart, Level select and Main menu, and
// before closing the window, while a wave is in progress. Yes does what was asked, No goes back.
// The scene builds the question (its object starts hidden) and binds the two buttons.

#include <functional>

#include "engine/scene/component.h"

namespace purrkin {

class LeaveConfirm : public engine::Component {
 public:
  void Ask(std::function<void()> leave);
  void Yes();
  void No();
  bool Showing() const;

 private:
  std::function<void()> _leave;
};

}  // namespace purrkin
