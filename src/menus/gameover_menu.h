#pragma once

#include "engine/scene/component.h"

namespace purrkin {

class GameoverMenu : public engine::Component {
 public:
  // Plays the lost wave again.
  void Retry();
  // Back to the level select.
  void Exit();
};

}  // namespace purrkin
