/*
 * Polls Escape on update and, if a step was given, disables itself before calling it.
 */
#include "menus/back_key.h"

#include "engine/scene/input.h"

namespace purrkin {

void BackKey::OnUpdate() {
  if (!Back || !engine::Input::GetKeyDown(engine::Key::Escape)) return;
  SetEnabled(false);
  Back();
}

}  // namespace purrkin
