#pragma once
// The boot: Initialization makes the core services, and StartController, in the first scene of
// the build, waits for the engine's splash screen, fixes the frame rate at 60, covers the screen
// and goes on to "IntroScene".

#include "engine/scene/component.h"

namespace Vantrel {

class Initialization {
 public:
  // Makes the sound manager and then the scene transitioner; both survive every scene load.
  static void Init();
};

class StartController : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 60;
  static constexpr const char* kFirstSceneName = "IntroScene";

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace Vantrel
