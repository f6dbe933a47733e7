#pragma once
// The fifteen lessons of the play scene with their overlays: a panel with a short text, a
// picture (a hand, an arrow, a purrkin) and, where the lesson has one, a particle highlight at
// the control to use. Every lesson stands in "MainScene" whatever the wave and stays idle in the
// waves that are not its own.

namespace engine {
class GameObject;
}

namespace content {

// Builds the overlays under `canvas` (drawn in the order they are added) and their world
// highlights.
void BuildTutorials(engine::GameObject* canvas);

}  // namespace content
