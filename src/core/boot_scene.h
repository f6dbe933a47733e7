#pragma once
// The boot scene, the first scene of the build: one object with the StartController. It also
// registers the core templates the boot needs.

#include <string>

namespace Vantrel {

inline constexpr const char* kBootSceneName = "BootScene";

// Registers the core templates and the boot scene, and makes the boot scene the first scene.
// Until the menus register the real "IntroScene", a stand-in is registered that only uncovers
// the screen; the menus' own registration (before or after this call) replaces it.
void RegisterBootScene();

}  // namespace Vantrel
