#pragma once

#include "engine/scene/component.h"

namespace purrkin {

// The keyboard's way to the pause button: Esc or P pauses the play scene and resumes it again;
// over the question before leaving a wave, Esc answers no.
class PauseKey : public engine::Component {
 protected:
  void OnUpdate() override;
};

}  // namespace purrkin
