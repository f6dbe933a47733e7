#include "presentation/automatic_letterboxer.h"

#include <gtest/gtest.h>

#include "display_fixture.h"

namespace Vantrel {
namespace {

using engine::GameObject;
using engine::Screen;
using engine::Vector2;

TEST(AutomaticLetterboxerFit, ShowsTheWholeBasePicture) {
  struct Case {
    Vector2 base;
    float aspect;
    float size;
    bool usingHeight;
  };
  const Case cases[] = {
      {{1000, 600}, 16.0f / 9.0f, 300, false},  // wider screen: full height, more width
      {{1000, 600}, 4.0f / 3.0f, 375, true},    // taller screen: full width, more height
      {{640, 1136}, 9.0f / 16.0f, 568.8889f, true},
      {{640, 1136}, 1.0f, 568, false},
      // Both terms equal: the comparison is strict, so the UI matches the height.
      {{1000, 500}, 2.0f, 250, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base.x << "x" << c.base.y << " at " << c.aspect);
    EXPECT_NEAR(AutomaticLetterboxer::FitSize(c.base, c.aspect), c.size, 1e-3f);
    EXPECT_EQ(AutomaticLetterboxer::UsingHeight(c.base, c.aspect), c.usingHeight);
  }
}

using AutomaticLetterboxerTest = DisplayTest;

TEST_F(AutomaticLetterboxerTest, FitsItsCameraWhenCreatedAndEveryFrame) {
  Screen::Set(1600, 900, 96);
  engine::Camera* camera = MakeCamera();
  auto* letterboxer = camera->gameObject().AddComponent<AutomaticLetterboxer>();
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 300);  // the default base of 1000 x 600
  EXPECT_FALSE(letterboxer->UsingHeight());
  Screen::Set(800, 600, 96);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 375);
  EXPECT_TRUE(letterboxer->UsingHeight());
}

// The play scene's picture is 640 x 1136 with the camera at its centre; whatever the window's
// shape, the picture stays whole and centred and pointer positions land on the right spot.
TEST_F(AutomaticLetterboxerTest, KeepsThePlayAreaWholeAndCentredOnAnyWindow) {
  engine::Camera* camera = MakeCamera({320, 568, 0});
  auto* letterboxer = camera->gameObject().AddComponent<AutomaticLetterboxer>();
  letterboxer->SetBaseResolution({640, 1136});
  const Vector2 screens[] = {{576, 1024}, {640, 1136}, {1920, 1080}, {500, 1500},
                             {1136, 640}, {300, 2000}, {2560, 600}};
  for (Vector2 s : screens) {
    SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
    Screen::Set(int(s.x), int(s.y), 96);
    Frames(1);
    Vector2 topLeft = camera->ScreenToWorld({0, 0});
    Vector2 bottomRight = camera->ScreenToWorld(s);
    EXPECT_LE(topLeft.x, 0.01f);
    EXPECT_GE(topLeft.y, 1135.99f);
    EXPECT_GE(bottomRight.x, 639.99f);
    EXPECT_LE(bottomRight.y, 0.01f);
    // The picture fills the screen along one axis exactly.
    bool fullWidth = std::fabs(bottomRight.x - topLeft.x - 640) < 0.05f;
    bool fullHeight = std::fabs(topLeft.y - bottomRight.y - 1136) < 0.05f;
    EXPECT_TRUE(fullWidth || fullHeight);
    EXPECT_EQ(fullWidth && !fullHeight, letterboxer->UsingHeight());
    Vector2 centre = camera->ScreenToWorld(s * 0.5f);
    EXPECT_NEAR(centre.x, 320, 0.01f);
    EXPECT_NEAR(centre.y, 568, 0.01f);
    // A press at the picture's corner maps back to that corner.
    Vector2 corner = camera->ScreenToWorld(camera->WorldToScreen({640, 0}));
    EXPECT_NEAR(corner.x, 640, 0.05f);
    EXPECT_NEAR(corner.y, 0, 0.05f);
  }
}

TEST_F(AutomaticLetterboxerTest, WithoutACameraItReportsAndDoesNothing) {
  engine::LogCapture log;
  auto* letterboxer = GameObject::Create("no camera")->AddComponent<AutomaticLetterboxer>();
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Missing required component engine.Camera for no camera"));
  EXPECT_FALSE(letterboxer->UsingHeight());
}

}  // namespace
}  // namespace Vantrel
