/*
 * Boots the app through the boot scene and checks what is left once it has handed over to the
 * intro scene: the service singletons, the frame rate and the covered screen. RegisterBootScene
 * has to run before Boot, since it also sets the first scene.
 */
#include "core/boot_scene.h"

#include "core/audio_manager.h"
#include "core/initialization.h"
#include "core/scene_transitioner.h"
#include "core/screen_fader.h"
#include "core_fixture.h"
#include "engine/scene/application.h"

namespace {

class BootSceneTest : public coretest::CoreTest {};

TEST_F(BootSceneTest, TheBootMakesTheServicesCoversTheScreenAndGoesToTheIntro) {
  Vantrel::RegisterBootScene();
  EXPECT_EQ(engine::SceneManager::FirstScene(), Vantrel::kBootSceneName);
  // Set to another value first, so the 60 checked below can only come from the boot.
  engine::Application::SetTargetFrameRate(-1);
  ASSERT_TRUE(app.Boot());
  EXPECT_EQ(world().SceneName(), Vantrel::kBootSceneName);
  auto* start = world().FindObjectOfType<Vantrel::StartController>();
  ASSERT_NE(start, nullptr);

  Frames(1);
  EXPECT_NE(world().Find("[Singleton] AudioManager"), nullptr);
  EXPECT_NE(world().Find("[Singleton] SceneTransitioner"), nullptr);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_FLOAT_EQ(Vantrel::ScreenFader::CoverAlpha(), 1.0f);
  EXPECT_EQ(world().SceneName(), "IntroScene");
  EXPECT_EQ(world().FindObjectOfType<Vantrel::StartController>(true), nullptr);

  Frames(10);
  EXPECT_EQ(world().SceneName(), "IntroScene");
  // Still one of each after the scene change, so the services neither vanish nor get made twice.
  EXPECT_EQ(world().FindObjectsOfType<Vantrel::AudioManager>().size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<Vantrel::SceneTransitioner>().size(), 1u);
}

TEST_F(BootSceneTest, AnIntroSceneRegisteredByTheMenusIsKept) {
  // Registered before RegisterBootScene, which must leave an existing "IntroScene" in place.
  engine::SceneManager::Register("IntroScene", [] { engine::GameObject::Create("RealIntro"); });
  Vantrel::RegisterBootScene();
  ASSERT_TRUE(app.Boot());
  Frames(2);
  EXPECT_EQ(world().SceneName(), "IntroScene");
  EXPECT_NE(world().Find("RealIntro"), nullptr);
}

}  // namespace
