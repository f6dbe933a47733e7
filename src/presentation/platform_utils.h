#pragma once
// Which platform this build is for. It comes from the engine's compile-time platform (Linux on
// the desktop build, Android on the phone build); tests and the scenario runner may pretend to
// be another platform through OverrideCurrentTarget.

#include <optional>

#include "engine/scene/application.h"
#include "presentation/build_target.h"

namespace Vantrel {

struct PlatformUtils {
  static BuildTarget CurrentTarget();
  // True when the set holds the current target.
  static bool CheckBuildTarget(BuildTarget flags);

  static BuildTarget FromPlatform(engine::Platform platform);
  // std::nullopt goes back to the build's own target.
  static void OverrideCurrentTarget(std::optional<BuildTarget> target);
};

}  // namespace Vantrel
