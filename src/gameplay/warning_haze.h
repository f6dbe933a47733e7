#pragma once
// The overcrowding haze over the play area: a UI image that starts fully transparent; the music
// and the tutorials fade it.

#include "engine/scene/component.h"

namespace purrkin {

class WarningHaze : public engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace purrkin
