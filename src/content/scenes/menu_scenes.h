#pragma once
// The scenes around play: "IntroScene", "MenuScene", "LevelScene", "CreditsScene",
// "GameoverScene" and "WinScene".

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace purrkin {
class MenuFocus;
}

namespace content {

void RegisterMenuScenes();
// Every picture the boot and the intro show: what a program that draws its art after its first
// frame draws before it.
std::vector<std::string> IntroPictures();
// The SoundToggle and MusicToggle buttons side by side, centred at canvas height y (the main
// menu and the pause menu both have them).
void AddSoundToggles(engine::GameObject* parent, float y, float width, float height, int fontSize);
// The keyboard in a scene: M mutes, and a focus with its ring moves through the buttons of the
// given layers (later ones over earlier ones), on the canvas.
purrkin::MenuFocus* AddKeyboard(engine::GameObject* canvas,
                                std::initializer_list<engine::GameObject*> layers);

}  // namespace content
