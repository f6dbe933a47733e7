#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class UiImage;
}

namespace purrkin {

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

}  // namespace purrkin
