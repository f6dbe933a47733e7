/*
 * Checks the platform once, at creation, so changing the flags or the target override later does
 * not bring the object back.
 */
#include "presentation/platform_dependent.h"

#include "engine/scene/game_object.h"
#include "presentation/platform_utils.h"

namespace Vantrel {

void PlatformDependent::OnCreate() {
  if (PlatformUtils::CheckBuildTarget(activeTargets)) return;
  if (destroy)
    engine::GameObject::Destroy(&gameObject());
  else
    gameObject().SetActive(false);
}

}  // namespace Vantrel
