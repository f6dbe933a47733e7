#pragma once

#include "engine/scene/component.h"

namespace purrkin {

// The keyboard's way to the pause button: Esc pauses the play scene and resumes it again.
class PauseKey : public engine::Component {
 protected:
  void OnUpdate() override;
};

}  // namespace purrkin
