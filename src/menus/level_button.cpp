#include "menus/level_button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "gameplay/wave_director.h"

namespace purrkin {

void LevelButton::OnStart() {
  _unlockedWave = WaveDirector::StoredUnlockedWave();
  if (_unlockedWave >= Index) return;
  if (auto* button = gameObject().Get<engine::Button>()) button->SetInteractable(false);
  if (Padlock) Padlock->SetAlpha(1);
  if (LockedSprite)
    if (auto* image = gameObject().Get<engine::UiImage>()) image->SetSprite(LockedSprite);
}

}  // namespace purrkin
