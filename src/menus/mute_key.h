#pragma once

#include "engine/scene/component.h"

namespace purrkin {

// M, in any scene: silence the game, or bring the sound and the music back. Both switches
// move together (stored, as the menus' switches are): off when either is on, else both on.
class MuteKey : public engine::Component {
 protected:
  void OnUpdate() override;
};

}  // namespace purrkin
