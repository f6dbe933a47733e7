#pragma once

#include "engine/scene/component.h"

namespace purrkin {

// Hides its object (and everything below it) before the first frame.
class PreloadObjects : public engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace purrkin
