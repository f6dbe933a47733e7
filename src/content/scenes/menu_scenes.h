#pragma once
// The scenes around play: "IntroScene", "MenuScene", "LevelScene", "CreditsScene",
// "GameoverScene" and "WinScene".

namespace engine {
class GameObject;
}

namespace content {

void RegisterMenuScenes();
// The SoundToggle and MusicToggle buttons side by side, centred at canvas height y (the main
// menu and the pause menu both have them).
void AddSoundToggles(engine::GameObject* parent, float y, float width, float height, int fontSize);

}  // namespace content
