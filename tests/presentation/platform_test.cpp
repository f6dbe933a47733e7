/*
 * Checks how build targets combine as bit flags, and two components: one keeps, hides or destroys
 * its object according to the current target, the other copies the camera's position on chosen
 * axes. The target can be overridden through static state, which lets a desktop run play the part
 * of a phone; the display fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "presentation/camera_follower.h"
#include "presentation/platform_dependent.h"
#include "presentation/platform_utils.h"

namespace Vantrel {
namespace {

using engine::GameObject;

TEST(PlatformUtils, ThisDesktopBuildIsLinux) {
  EXPECT_EQ(PlatformUtils::CurrentTarget(), BuildTarget::Linux);
  // A check passes when the current target is among the flags given, so a combined mask passes if
  // one of its targets matches.
  EXPECT_TRUE(PlatformUtils::CheckBuildTarget(BuildTarget::All));
  EXPECT_TRUE(PlatformUtils::CheckBuildTarget(BuildTarget::Linux | BuildTarget::Windows));
  EXPECT_FALSE(PlatformUtils::CheckBuildTarget(BuildTarget::Mobile));
}

TEST(PlatformUtils, MapsEveryEnginePlatform) {
  EXPECT_EQ(PlatformUtils::FromPlatform(engine::Platform::Android), BuildTarget::Android);
  EXPECT_EQ(PlatformUtils::FromPlatform(engine::Platform::IOS), BuildTarget::Ios);
  EXPECT_EQ(PlatformUtils::FromPlatform(engine::Platform::WebGL), BuildTarget::WebGl);
  EXPECT_EQ(PlatformUtils::FromPlatform(engine::Platform::Windows), BuildTarget::Windows);
  EXPECT_EQ(PlatformUtils::FromPlatform(engine::Platform::MacOS), BuildTarget::Osx);
  EXPECT_EQ(PlatformUtils::FromPlatform(engine::Platform::Linux), BuildTarget::Linux);
  EXPECT_EQ(BuildTarget::Mobile, BuildTarget::Android | BuildTarget::Ios);
}

using PlatformDependentTest = DisplayTest;

// The destroy flag matters only when the target does not match: "phones" sets it and still
// survives on Android, while the two Windows-only cases end up hidden or destroyed according to
// it.
TEST_F(PlatformDependentTest, KeepsHidesOrDestroysByTarget) {
  PlatformUtils::OverrideCurrentTarget(BuildTarget::Android);
  struct Case {
    const char* name;
    BuildTarget targets;
    bool destroy;
    bool active, alive;
  };
  const Case cases[] = {
      {"all", BuildTarget::All, false, true, true},
      {"phones", BuildTarget::Mobile, true, true, true},
      {"android and windows", BuildTarget::Android | BuildTarget::Windows, false, true, true},
      {"windows hidden", BuildTarget::Windows, false, false, true},
      {"windows destroyed", BuildTarget::Windows, true, false, false},
  };
  // The references turn false once their object is destroyed, which is how the test sees the
  // outcome; raw pointers would dangle.
  std::vector<engine::Ref<GameObject>> objects;
  for (const Case& c : cases) {
    // Set up as a scene builder would, so the fields are in place when the component is made.
    app.world().BeginBuild();
    GameObject* object = GameObject::Create(c.name);
    auto* dependent = object->AddComponent<PlatformDependent>();
    dependent->activeTargets = c.targets;
    dependent->destroy = c.destroy;
    app.world().EndBuild();
    objects.push_back(object);
  }
  Frames(1);
  for (size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(bool(objects[i]), cases[i].alive);
    // A destroyed object has no active state to read, so only survivors are asked.
    if (objects[i]) {
      EXPECT_EQ(objects[i]->ActiveSelf(), cases[i].active);
    }
  }
}

using CameraFollowerTest = DisplayTest;

// The camera moves after both followers exist, so they have to pick up its new position. Each
// keeps its own depth, 0 and 3, and not the camera's -10. With the y axis switched off the second
// also keeps its y of 7; the first, left at its defaults, follows both axes.
TEST_F(CameraFollowerTest, FollowsTheChosenAxes) {
  engine::Camera* camera = MakeCamera({0, 0, -10});
  auto* both = GameObject::Create("both")->AddComponent<CameraFollower>();
  auto* onlyX = GameObject::Create("x")->AddComponent<CameraFollower>();
  onlyX->SetFollow(true, false);
  onlyX->transform().SetPosition(engine::Vector3(5, 7, 3));
  camera->transform().SetPosition(engine::Vector3(40, -20, -10));
  Frames(1);
  EXPECT_EQ(both->transform().Position(), engine::Vector3(40, -20, 0));
  EXPECT_EQ(onlyX->transform().Position(), engine::Vector3(40, 7, 3));
}

}  // namespace
}  // namespace Vantrel
