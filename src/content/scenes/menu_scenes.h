#pragma once
// The scenes around play: "IntroScene", "MenuScene", "LevelScene", "CreditsScene",
// "GameoverScene" and "WinScene".

namespace content {

void RegisterMenuScenes();

}  // namespace content
