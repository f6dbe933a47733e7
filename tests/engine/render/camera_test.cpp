/*
 * Checks how an orthographic camera maps screen pixels to world units and back, how a set aspect
 * replaces the screen's own, and which camera counts as the main one. Pixels run y down from the
 * top-left while world y runs up, so the corners are compared with fixed positions as well as sent
 * there and back. A camera's aspect follows the static Screen, so the screen is set before the
 * camera is measured.
 */
#include "engine/render/camera.h"

#include "engine/scene/application.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class CameraTest : public EngineTest {
 protected:
  void TearDown() override {
    // Screen is static and outlives a test, so the portrait size is put back for whatever runs
    // next.
    Screen::Set(576, 1024, 96);
    EngineTest::TearDown();
  }
  Camera* MakeCamera(Vector3 at, float size) {
    auto* c = GameObject::Create("cam")->AddComponent<Camera>();
    c->transform().SetPosition(at);
    c->SetOrthographicSize(size);
    return c;
  }
};

// The size is half the view's height in world units, so the top edge lies at position.y + size.
struct ScreenCase {
  int width, height;
  Vector3 position;
  float size;
};

}  // namespace

TEST_F(CameraTest, ConvertsBetweenScreenAndWorldBothWaysAtSeveralAspects) {
  const ScreenCase cases[] = {
      {576, 1024, {320, 568, -10}, 568},  // portrait phone, the play scene's camera
      {1280, 720, {0, 0, 0}, 300},        // landscape
      {1000, 1000, {-50, 25, 0}, 10},     // square
      {1080, 2400, {320, 568, 0}, 711},   // a tall modern phone
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Screen::Set(c.width, c.height, 96);
    Camera* cam = MakeCamera(c.position, c.size);
    // For the phone this is 576 / 1024 = 0.5625, and a size of 568 gives a half width of 319.5.
    float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_FLOAT_EQ(cam->Aspect(), aspect);
    EXPECT_FLOAT_EQ(cam->HalfWidth(), c.size * aspect);
    EXPECT_EQ(cam->PixelHeight(), c.height);

    // The screen's centre is the camera's position; the top-left corner is up and to the left.
    Vector2 centre = cam->ScreenToWorld({c.width / 2.0f, c.height / 2.0f});
    EXPECT_NEAR(centre.x, c.position.x, 1e-3f);
    EXPECT_NEAR(centre.y, c.position.y, 1e-3f);
    Vector2 topLeft = cam->ScreenToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, c.position.x - c.size * aspect, 1e-2f);
    EXPECT_NEAR(topLeft.y, c.position.y + c.size, 1e-2f);
    Vector2 bottomRight =
        cam->WorldToScreen({c.position.x + c.size * aspect, c.position.y - c.size});
    EXPECT_NEAR(bottomRight.x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(bottomRight.y, static_cast<float>(c.height), 1e-2f);

    // Neither point is on an axis of symmetry, so a swapped or mirrored axis in just one direction
    // shows up.
    for (Vector2 p : {Vector2{17, 33}, Vector2{c.width * 0.8f, c.height * 0.1f}}) {
      Vector2 back = cam->WorldToScreen(cam->ScreenToWorld(p));
      EXPECT_NEAR(back.x, p.x, 1e-2f);
      EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    GameObject::Destroy(&cam->gameObject());
    Frames(1);
  }
}

TEST_F(CameraTest, ASetAspectOverridesTheScreenUntilReset) {
  Screen::Set(1000, 500, 96);
  Camera* cam = MakeCamera({0, 0, 0}, 100);
  cam->SetAspect(0.5f);
  // 100 x 0.5, where the screen's own aspect of 1000 / 500 would have given 200.
  EXPECT_FLOAT_EQ(cam->HalfWidth(), 50);
  // Pixels still span the screen: the right edge of the view is at the screen's right edge.
  EXPECT_NEAR(cam->ScreenToWorld({1000, 250}).x, 50, 1e-3f);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->Aspect(), 2);
}

TEST_F(CameraTest, MainIsTheEnabledCameraWithTheHighestPriority) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* a = MakeCamera({}, 1);
  Camera* b = MakeCamera({}, 1);
  EXPECT_EQ(Camera::Main(), a);  // ties go to the first
  b->SetPriority(5);
  EXPECT_EQ(Camera::Main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), a);
  a->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // With b enabled again it would be the main camera, so the null below comes from its destruction
  // and not from its being disabled.
  b->SetEnabled(true);
  GameObject::Destroy(&b->gameObject());
  Frames(1);
  EXPECT_EQ(Camera::Main(), nullptr);
}
