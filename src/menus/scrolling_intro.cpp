/*
 * Shifts its object along negative x by speed times the frame's game time.
 */
#include "menus/scrolling_intro.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace purrkin {

void ScrollingIntro::OnUpdate() {
  transform().Translate({-Speed * engine::Time::DeltaTime(), 0, 0});
}

}  // namespace purrkin
