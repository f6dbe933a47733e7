#include "gameplay/warning_haze.h"

#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/ui/ui_image.h"
#include "gameplay/game_controller.h"

namespace purrkin {

void WarningHaze::OnStart() {
  if (auto* image = gameObject().Get<engine::UiImage>()) image->SetColor({1, 1, 1, 0});
}

void PauseKey::OnUpdate() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  GameController* gc = GameController::Instance.Get();
  if (!gc) return;
  if (gc->Paused)
    gc->Resume();
  else
    gc->Pause();
}

}  // namespace purrkin
