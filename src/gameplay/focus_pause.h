#pragma once
// Pauses the play scene when the player looks away: the window loses focus, is minimised or
// the system sends the game to the background. It is the same pause as Esc and the pause
// button, and coming back does not resume: the player presses Resume when ready.

#include "engine/scene/component.h"

namespace purrkin {

class FocusPause : public engine::Component {
 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  int _seen = 0;  // the interruptions counted when this scene last looked
};

}  // namespace purrkin
