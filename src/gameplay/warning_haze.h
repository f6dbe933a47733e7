#pragma once
// The overcrowding haze over the play area: a UI image that starts fully transparent; the music
// and the tutorials fade it.

#include "engine/scene/component.h"

namespace purrkin {

class WarningHaze : public engine::Component {
 protected:
  void OnStart() override;
};

// The keyboard's way to the pause button: Esc pauses the play scene and resumes it again.
class PauseKey : public engine::Component {
 protected:
  void OnUpdate() override;
};

}  // namespace purrkin
