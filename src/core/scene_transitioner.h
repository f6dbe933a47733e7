#pragma once
// Every scene change after the boot goes through Transition: cover the screen (and fade the
// music out when asked), wait the duration in real time, load the scene, let three frames end,
// uncover. A Transition asked for while another is under way (up to its uncover) is ignored,
// so the first choice wins. A singleton from the template
// "Vantrel/SceneTransitioner" that survives the loads it makes.
//
//   SceneTransitioner::Transition("MenuScene", 1, true);

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Vantrel {

class SceneTransitioner : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Vantrel/SceneTransitioner";
  static constexpr float kDefaultDuration = 1.0f;
  static constexpr engine::Color kDefaultColor = engine::Color::Black();

  static void Init();
  static void Transition(const std::string& sceneName, float duration = kDefaultDuration,
                         bool fadeMusic = true);
  static void Transition(const std::string& sceneName, engine::Color color,
                         float duration = kDefaultDuration, bool fadeMusic = true);
  // From Transition until the uncover starts.
  static bool UnderWay();

 protected:
  void OnCreate() override {}

 private:
  static SceneTransitioner* _instance();
  engine::Routine DoTransition(std::string sceneName, engine::Color color, float duration,
                               bool fadeMusic);

  bool _underWay = false;
};

}  // namespace Vantrel
