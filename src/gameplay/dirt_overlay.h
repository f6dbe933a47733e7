#pragma once

#include "engine/scene/component.h"

namespace purrkin {

// Marks a dirt overlay object of a template; no behaviour.
class DirtOverlay : public engine::Component {};

}  // namespace purrkin
