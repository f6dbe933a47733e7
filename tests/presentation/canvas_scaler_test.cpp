/*
 * Checks how two components drive the engine's canvas scaler: one copies the base resolution of a
 * camera's letterboxer, the other turns the camera's orthographic size into a whole-number scale.
 * The tests build a camera and a canvas, set a screen size and run a frame; only then do they read
 * what was written to the canvas scaler. The rounding and scale formulas are also called directly
 * as static functions, with no engine behind them.
 */
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "presentation/automatic_letterboxer.h"
#include "presentation/letterboxed_canvas_scaler.h"
#include "presentation/pixel_perfect_canvas_scaler.h"

namespace Vantrel {
namespace {

using engine::GameObject;
using engine::Screen;
using engine::Vector2;

class LetterboxedCanvasScalerTest : public DisplayTest {
 protected:
  engine::Canvas* MakeCanvas(const char* name = "Canvas") {
    GameObject* object = GameObject::Create(name);
    auto* canvas = object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::CanvasScaler>();
    object->AddComponent<LetterboxedCanvasScaler>();
    return canvas;
  }
  // Gives the camera the 640 x 1136 portrait base. Tests that need another base add the
  // letterboxer themselves.
  AutomaticLetterboxer* Letterbox(engine::Camera* camera) {
    auto* letterboxer = camera->gameObject().AddComponent<AutomaticLetterboxer>();
    letterboxer->SetBaseResolution({640, 1136});
    return letterboxer;
  }
};

// The UI's 640-unit reference width covers exactly the play area's 640 world units on screen,
// whatever the window's shape.
TEST_F(LetterboxedCanvasScalerTest, UiScalesWithThePlayArea) {
  engine::Camera* camera = MakeCamera({320, 568, 0});
  AutomaticLetterboxer* letterboxer = Letterbox(camera);
  engine::Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject().Get<engine::CanvasScaler>();
  // The smaller of width / 640 and height / 1136 decides the fit. At 1920 x 1080 these are 3 and
  // about 0.951, so the height is matched; at 500 x 1500 they are about 0.781 and 1.32, so the
  // width is.
  const Vector2 screens[] = {{576, 1024}, {1920, 1080}, {500, 1500}, {640, 1136}, {2400, 700}};
  for (Vector2 s : screens) {
    SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
    Screen::Set(int(s.x), int(s.y), 96);
    Frames(1);
    EXPECT_EQ(scaler->UiScaleMode(), engine::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ReferenceResolution(), Vector2(640, 1136));
    // UsingHeight() being true goes with a match value of 0, which is the width, so the name reads
    // the opposite way round from the scaler's setting.
    EXPECT_EQ(scaler->MatchWidthOrHeight(), letterboxer->UsingHeight() ? 0.0f : 1.0f);
    float areaPixels = camera->WorldToScreen({640, 0}).x - camera->WorldToScreen({0, 0}).x;
    EXPECT_NEAR(canvas->ScaleFactor() * 640, areaPixels, 0.05f);
  }
}

// Both axes fit at a scale of 1 here, and the tie must go to the height, a match value of 1.
TEST_F(LetterboxedCanvasScalerTest, EqualFitMatchesTheHeight) {
  Screen::Set(1000, 500, 96);
  engine::Camera* camera = MakeCamera();
  camera->gameObject().AddComponent<AutomaticLetterboxer>()->SetBaseResolution({1000, 500});
  auto* scaler = MakeCanvas()->gameObject().Get<engine::CanvasScaler>();
  Frames(1);
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 1.0f);
}

// The two letterboxers have different bases, so the reference resolution shows which camera was
// read: 1000 x 600 would be the main one's.
TEST_F(LetterboxedCanvasScalerTest, ACameraCanvasFollowsItsOwnCamera) {
  engine::Camera* main = MakeCamera();
  main->SetPriority(10);
  main->gameObject().AddComponent<AutomaticLetterboxer>()->SetBaseResolution({1000, 600});
  engine::Camera* own = MakeCamera();
  Letterbox(own);
  engine::Canvas* canvas = MakeCanvas();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(own);
  Frames(1);
  EXPECT_EQ(canvas->gameObject().Get<engine::CanvasScaler>()->ReferenceResolution(),
            Vector2(640, 1136));
}

TEST_F(LetterboxedCanvasScalerTest, ReportsWhatIsMissing) {
  MakeCamera();
  engine::LogCapture log;
  MakeCanvas("ui");
  GameObject::Create("bare")->AddComponent<LetterboxedCanvasScaler>();
  Frames(1);
  EXPECT_TRUE(
      log.Contains("Missing required component Vantrel.AutomaticLetterboxer for Main Camera"));
  EXPECT_TRUE(log.Contains("Missing required component engine.CanvasScaler for bare"));
  EXPECT_TRUE(log.Contains("Missing required component engine.Canvas for bare"));
}

// Only exact halves go to the even neighbour, so 2.5 gives 2 while 2.51 gives 3. These halves are
// exact in a float, so the ties are real.
TEST(PixelPerfectCanvasScalerMath, RoundsHalvesToEven) {
  struct Case {
    float value, rounded;
  };
  const Case cases[] = {{0.5f, 0},  {1.5f, 2},  {2.5f, 2},  {3.5f, 4}, {-2.5f, -2},
                        {2.49f, 2}, {2.51f, 3}, {2.75f, 3}, {4.0f, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(PixelPerfectCanvasScaler::RoundHalfToEven(c.value), c.rounded) << c.value;
}

// The scale is the pixel height over twice the orthographic size, rounded half to even and never
// below 1. For 100 pixels and size 200 that is 0.25, which rounds to 0 and is raised to 1; a size
// of 0 also gives 1.
TEST(PixelPerfectCanvasScalerMath, ScaleIsPixelsPerWorldUnit) {
  struct Case {
    int pixelHeight;
    float size, scale;
  };
  const Case cases[] = {
      {1000, 200, 2},                                 // 2.5
      {1400, 200, 4},                                 // 3.5
      {1200, 200, 3}, {1136, 568, 1}, {100, 200, 1},  // too small a window still shows the UI at 1
      {1000, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PixelPerfectCanvasScaler::PixelScale(c.pixelHeight, c.size), c.scale)
        << c.pixelHeight << " / " << c.size;
}

using PixelPerfectCanvasScalerTest = DisplayTest;

TEST_F(PixelPerfectCanvasScalerTest, WritesTheScaleFactorEachFrame) {
  Screen::Set(800, 1400, 96);
  engine::Camera* camera = MakeCamera();
  camera->SetOrthographicSize(200);
  GameObject* object = GameObject::Create("Canvas");
  object->AddComponent<engine::Canvas>();
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  object->AddComponent<PixelPerfectCanvasScaler>();
  Frames(1);
  EXPECT_EQ(scaler->ScaleFactor(), 4);
  // 1400 / 400 is 3.5 and rounded up to 4; now 1000 / 400 is 2.5 and rounds down to 2. A scale
  // written only once would stay at 4.
  Screen::Set(800, 1000, 96);
  Frames(1);
  EXPECT_EQ(scaler->ScaleFactor(), 2);
}

}  // namespace
}  // namespace Vantrel
