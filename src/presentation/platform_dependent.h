#pragma once
// Keeps its object only on the platforms it names; elsewhere the object is destroyed or
// switched off as soon as it is created (a "rate us" button on phones only, a quit button on
// desktops only).

#include "engine/scene/component.h"
#include "presentation/build_target.h"

namespace Vantrel {

class PlatformDependent : public engine::Component {
 public:
  // Scene data: the platforms the object stays on, and what happens on the others
  // (true: destroy the object, false: deactivate it).
  BuildTarget activeTargets = BuildTarget::All;
  bool destroy = false;

 protected:
  void OnCreate() override;
};

}  // namespace Vantrel
