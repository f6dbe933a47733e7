#pragma once
// "SettingsScene", the settings screen: volumes, comfort and accessibility switches, the
// window, "How to play" and the lesson reset. The same controls open as a panel over the play
// scene (the pause menu's Settings), so play goes on where it was when the panel closes.

#include <functional>

namespace engine {
class GameObject;
}

namespace content {

void RegisterSettingsScene();

// Builds the settings panel over everything else on `canvas` (a play scene's UI) and returns
// its root; Back destroys it and then runs `onClose`. `practice`, when set, is what its "How to
// play" does instead of starting the practice run at once. The canvas's keyboard focus, if it
// has one, works in the panel while it is open.
engine::GameObject* OpenSettingsPanel(engine::GameObject* canvas, std::function<void()> onClose,
                                      std::function<void()> practice = {});

}  // namespace content
