#pragma once
// A short notice over whatever scene is showing when a save did not reach the disk, so the
// player knows this play's progress will not be there next time. It never blocks a touch and
// goes after a few seconds; the cause is in the log. The game installs one for its world.

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace content {

class SaveNotice final : public engine::EngineSystem {
 public:
  static constexpr const char* kText = "Progress could not be saved";
  static constexpr float kSeconds = 3;  // real time, so a pause does not hold it up

  void BeginFrame(float realDt) override;
  // The notice's text while it shows, else "".
  std::string Text() const;

 private:
  void Show();

  engine::Ref<engine::GameObject> _canvas;
  int _seenFailures = 0;
  float _left = 0;
};

}  // namespace content
