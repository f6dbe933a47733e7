#pragma once
// The components that drive the menu scenes: the intro, the main menu, the level select with
// its gated wave buttons, the game-over screen, the credits and the web links. The menu actions
// are bound to UI buttons by the scene data; each plays the wooden click, shuts the other
// buttons so no second click is taken, and starts a covered transition.

#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class UiImage;
}

namespace purrkin {

// Runs the intro: uncover the boot's black screen, hold, then go on to the main menu.
class IntroController : public engine::Component {
 protected:
  void OnStart() override;

 private:
  engine::Routine DoIntro();
};

// Moves its object left at Speed world units per second of game time.
class ScrollingIntro : public engine::Component {
 public:
  float Speed = 300;

 protected:
  void OnUpdate() override;
};

class MainMenu : public engine::Component {
 public:
  static inline engine::Ref<MainMenu> Instance;
  // 0: the level select; 1: the credits; anything else does nothing.
  void ButtonClicked(int index);
  // Ends the game on desktops (the QuitButton and Esc); asks nothing.
  void Quit();

 protected:
  void OnCreate() override { Instance = this; }
};

class LevelMenu : public engine::Component {
 public:
  static constexpr int kBackIndex = 10;
  static inline engine::Ref<LevelMenu> Instance;
  // 0 to 9 plays that wave; 10 goes back to the main menu.
  void ButtonClicked(int index);

 protected:
  void OnCreate() override { Instance = this; }
};

// A level-select button: open when the stored progress reaches its wave. A shut one shows its
// padlock and the locked picture (scene data).
class LevelButton : public engine::Component {
 public:
  int Index = 0;
  engine::UiImage* Padlock = nullptr;
  std::shared_ptr<const engine::Sprite> LockedSprite;
  int UnlockedWave() const { return _unlockedWave; }

 protected:
  void OnStart() override;

 private:
  int _unlockedWave = 0;
};

// Brings normal time back in the menus (quitting a paused game leaves the time scale at 0).
class MenuController : public engine::Component {
 protected:
  void OnStart() override;
};

class GameoverMenu : public engine::Component {
 public:
  // Plays the lost wave again.
  void Retry();
  // Back to the level select.
  void Exit();
};

class CreditsController : public engine::Component {
 public:
  void Back();
};

// Opens web pages from link buttons, in the player's browser.
class BrowserManager : public engine::Component {
 public:
  void OpenNewTabFromMouse(const std::string& url);
  void OpenNewTabFromKeyboard(const std::string& url);
};

// Hides its object (and everything below it) before the first frame.
class PreloadObjects : public engine::Component {
 protected:
  void OnStart() override;
};

// Esc in a menu scene goes back one step: the scene gives the step (the level select's and
// the credits' back, the main menu's quit). It acts once; the step leaves the scene.
class BackKey : public engine::Component {
 public:
  std::function<void()> Back;

 protected:
  void OnUpdate() override;
};

// Shuts every interactable button of the scene, so no other click is taken during a transition.
void DisableInteractableButtons();

}  // namespace purrkin
