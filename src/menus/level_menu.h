#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace purrkin {

class LevelMenu : public engine::Component {
 public:
  static constexpr int kBackIndex = 10;
  static constexpr float kNoticeSeconds = 2.5f;
  static inline engine::Ref<LevelMenu> Instance;
  // Set by the scene: where the level select says why a wave is shut.
  engine::Text* Notice = nullptr;
  // 0 to 9 plays that wave; 10 goes back to the main menu.
  void ButtonClicked(int index);
  // "Clear wave N to unlock" for the shut wave at that index, for a few seconds.
  void ShowLockedNotice(int index);
  // The notice that shows now, or "".
  std::string NoticeText() const;

 protected:
  void OnCreate() override { Instance = this; }
  void OnUpdate() override;

 private:
  float _noticeLeft = 0;
};

}  // namespace purrkin
