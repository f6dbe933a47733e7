#pragma once
// What the engine needs to know of the game it runs, which only the game can say: the names the
// player sees and the data folder's, the settings file's first line, and the screen its art is
// drawn for. The app describes itself once at start-up, before it opens a window or a store;
// until then the engine runs as a nameless game.

#include <string>

namespace engine {

struct AppDescription {
  std::string name = "Game";     // window title and messages
  std::string command = "game";  // the program, in messages that say what to run instead
  // Together name the player's data folder (SDL_GetPrefPath).
  std::string organisation = "Engine";
  std::string dataFolder = "Game";
  // The first line of the settings file; a file that does not start with it reads as corrupt.
  std::string settingsHeader = "settings 1";
  // The screen in pixels until a window says otherwise (a headless run keeps it).
  int screenWidth = 640;
  int screenHeight = 480;
  // A new camera's half height in world units.
  float viewHalfHeight = 240;

  static const AppDescription& Current();
  static void Describe(AppDescription description);
};

}  // namespace engine
