/*
 * Dresses a level select button from the stored progress and best when it starts, then shakes its
 * padlock after a refusal. Refused only sets a countdown and asks for the notice; OnUpdate plays
 * the shake from the time left.
 */
#include "menus/level_button.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/game_controller.h"
#include "gameplay/wave_bests.h"
#include "menus/level_menu.h"

namespace purrkin {

void LevelButton::OnStart() {
  _unlockedWave = GameController::StoredUnlockedWave();
  // The resting x is kept because each shake frame is placed relative to it, not to the last
  // frame.
  if (Padlock)
    if (auto* ui = Padlock->gameObject().Get<engine::UiTransform>())
      _padlockX = ui->AnchoredPosition().x;
  const int stars = WaveBests::Read(Index).Stars();
  // With 2 stars, slots 0 and 1 are filled and later ones empty; with none, the whole row is
  // hidden.
  for (size_t i = 0; i < Stars.size(); ++i) {
    Stars[i]->gameObject().SetActive(stars > 0);
    Stars[i]->SetSprite(static_cast<int>(i) < stars ? StarSprite : NoStarSprite);
  }
  if (_unlockedWave >= Index) return;
  if (auto* button = gameObject().Get<engine::Button>()) button->SetInteractable(false);
  if (Padlock) Padlock->SetAlpha(1);
  if (LockedSprite)
    if (auto* image = gameObject().Get<engine::UiImage>()) image->SetSprite(LockedSprite);
}

void LevelButton::Refused() {
  _wiggle = kWiggleSeconds;
  // Clearing the wave before this one opens it; the player counts waves from 1.
  if (LevelMenu* menu = LevelMenu::Instance.Get()) menu->ShowLockedNotice(Index);
}

// A quick shake that dies away, on real time so a paused clock cannot hold it.
void LevelButton::OnUpdate() {
  if (_wiggle <= 0 || !Padlock) return;
  _wiggle = std::max(0.0f, _wiggle - engine::Time::RealDeltaTime());
  auto* ui = Padlock->gameObject().Get<engine::UiTransform>();
  if (!ui) return;
  const float fade = _wiggle / kWiggleSeconds;
  // The fade reaches 0 together with the countdown, so the last frame puts the padlock exactly
  // back at rest.
  const float offset = 9 * fade * std::sin((kWiggleSeconds - _wiggle) * 45);
  ui->SetAnchoredPosition({_padlockX + offset, ui->AnchoredPosition().y});
}

}  // namespace purrkin
