#pragma once
// The credits scene's playground, built into the scene under way: world objects on the bath mat
// below the credits card and, on the canvas, the touch buttons and the hint.

namespace engine {
class GameObject;
}

namespace content {

void BuildPlayground(engine::GameObject* canvas);

}  // namespace content
