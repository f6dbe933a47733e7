#pragma once
// A scene's anchor for beat-driven behaviour; it has no state or operations of its own.

#include "engine/scene/component.h"

namespace Vantrel {

class RhythmManager : public engine::Component {};

}  // namespace Vantrel
