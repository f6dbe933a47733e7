#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class UiImage;
}

namespace purrkin {

// A level-select button: open when the stored progress reaches its wave. A shut one shows its
// padlock and the locked picture (scene data); a press on it wiggles the padlock and the level
// select says which wave opens it. An open one shows the stars of its best clear.
class LevelButton : public engine::Component {
 public:
  static constexpr float kWiggleSeconds = 0.45f;
  int Index = 0;
  engine::UiImage* Padlock = nullptr;
  std::shared_ptr<const engine::Sprite> LockedSprite;
  // Three star pictures, left to right, and the earned and unearned looks (scene data).
  std::vector<engine::UiImage*> Stars;
  std::shared_ptr<const engine::Sprite> StarSprite, NoStarSprite;
  int UnlockedWave() const { return _unlockedWave; }
  // What a press on a shut button does.
  void Refused();
  bool Wiggling() const { return _wiggle > 0; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  int _unlockedWave = 0;
  float _wiggle = 0;
  float _padlockX = 0;
};

}  // namespace purrkin
