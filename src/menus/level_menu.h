#pragma once

#include "engine/scene/component.h"

namespace purrkin {

class LevelMenu : public engine::Component {
 public:
  static constexpr int kBackIndex = 10;
  static inline engine::Ref<LevelMenu> Instance;
  // 0 to 9 plays that wave; 10 goes back to the main menu.
  void ButtonClicked(int index);

 protected:
  void OnCreate() override { Instance = this; }
};

}  // namespace purrkin
