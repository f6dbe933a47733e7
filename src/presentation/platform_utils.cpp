/*
 * Maps the engine's platform to a single build flag, lets an override stand in for it, and tests
 * flag sets against the result.
 */
#include "presentation/platform_utils.h"

namespace Vantrel {

namespace {
// Shared by the whole process; while it holds a value the engine's platform is not asked.
std::optional<BuildTarget> gOverride;
}  // namespace

BuildTarget PlatformUtils::FromPlatform(engine::Platform platform) {
  switch (platform) {
    case engine::Platform::Linux:
      return BuildTarget::Linux;
    case engine::Platform::Windows:
      return BuildTarget::Windows;
    case engine::Platform::MacOS:
      return BuildTarget::Osx;
    case engine::Platform::Android:
      return BuildTarget::Android;
    case engine::Platform::IOS:
      return BuildTarget::Ios;
    case engine::Platform::WebGL:
      return BuildTarget::WebGl;
  }
  // Reached only by a value outside the cases above.
  return BuildTarget::Linux;
}

BuildTarget PlatformUtils::CurrentTarget() {
  return gOverride ? *gOverride : FromPlatform(engine::Application::TargetPlatform());
}

bool PlatformUtils::CheckBuildTarget(BuildTarget flags) {
  // Mobile is 2 | 4 = 6 and so shares a bit with Android (2); All is -1, with every bit set, and
  // matches each target.
  return AnyFlag(flags, CurrentTarget());
}

void PlatformUtils::OverrideCurrentTarget(std::optional<BuildTarget> target) {
  gOverride = target;
}

}  // namespace Vantrel
