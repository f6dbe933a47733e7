#include "core/boot_scene.h"

#include "core/core_templates.h"
#include "core/initialization.h"
#include "core/screen_fader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace Vantrel {
namespace {

// Stands in for the intro while the menus do not provide one: it uncovers the screen the boot
// covered, so the game shows what it loads.
class IntroStandIn : public engine::Component {
 protected:
  void OnStart() override { ScreenFader::FadeIn(1.0f); }
};

}  // namespace

void RegisterBootScene() {
  RegisterCoreTemplates();
  engine::SceneManager::Register(kBootSceneName, [] {
    engine::GameObject::Create("StartController")->AddComponent<StartController>();
  });
  engine::SceneManager::SetFirstScene(kBootSceneName);
  if (!engine::SceneManager::Has(StartController::kFirstSceneName))
    engine::SceneManager::Register(StartController::kFirstSceneName, [] {
      engine::GameObject::Create("IntroStandIn")->AddComponent<IntroStandIn>();
    });
}

}  // namespace Vantrel
