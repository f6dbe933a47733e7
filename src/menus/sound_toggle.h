#pragma once
// The sound and music switches of the main menu and the pause menu: a button whose label says
// what the switch is now ("Sound: on") and whose click flips it (stored at once, see
// Vantrel::SoundSettings). The click is heard when the sound is on afterwards. When no sound
// device could be opened the label says "Sound: none" and the button takes no click.

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace purrkin {

class SoundToggle : public engine::Component {
 public:
  enum class Kind : int { Sound = 0, Music = 1 };
  Kind kind = Kind::Sound;
  engine::Text* Label = nullptr;

  bool On() const;
  void Toggle();

 protected:
  void OnStart() override { Refresh(); }
  void OnUpdate() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace purrkin
