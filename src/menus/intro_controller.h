#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace purrkin {

// Runs the intro: uncover the boot's black screen, hold, then go on to the main menu.
class IntroController : public engine::Component {
 protected:
  void OnStart() override;

 private:
  engine::Routine DoIntro();
};

}  // namespace purrkin
