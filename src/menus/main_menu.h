#pragma once

#include "engine/scene/component.h"

namespace purrkin {

class MainMenu : public engine::Component {
 public:
  static inline engine::Ref<MainMenu> Instance;
  // 0: the level select; 1: the credits; 2: the settings; anything else does nothing.
  void ButtonClicked(int index);
  // Ends the game on desktops (the QuitButton and Esc); asks nothing.
  void Quit();

 protected:
  void OnCreate() override { Instance = this; }
};

}  // namespace purrkin
