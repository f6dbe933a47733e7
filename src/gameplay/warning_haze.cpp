/*
 * Sets the image to white with zero alpha; an object without an image is left alone.
 */
#include "gameplay/warning_haze.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"

namespace purrkin {

void WarningHaze::OnStart() {
  if (auto* image = gameObject().Get<engine::UiImage>()) image->SetColor({1, 1, 1, 0});
}

}  // namespace purrkin
