#pragma once
// The menu actions are bound to UI buttons by the scene data; each plays the wooden click, shuts
// the other buttons so no second click is taken, and starts a covered transition.

namespace purrkin {

inline constexpr const char* kMenuClick = "Sfx/wood3";

// Shuts every interactable button of the scene, so no other click is taken during a transition.
void DisableInteractableButtons();

}  // namespace purrkin
