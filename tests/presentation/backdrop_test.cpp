#include "presentation/backdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "display_fixture.h"

namespace Vantrel {
namespace {

using engine::GameObject;
using engine::Vector3;

TEST(BackdropWrap, FoldsIntoHalfOpenRangeAroundZero) {
  struct Case {
    float value, size, wrapped;
  };
  const Case cases[] = {
      {50, 100, -50},  // exactly +size/2 goes to -size/2
      {-50, 100, -50},  {0, 100, 0},    {49, 100, 49},    {100, 100, 0}, {125, 100, 25},
      {-125, 100, -25}, {-75, 100, 25}, {1050, 100, -50}, {3, 0, 0},  // a sprite of no size does
                                                                      // not divide by zero
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Backdrop::Wrap(c.value, c.size), c.wrapped, 1e-3f) << c.value << " by " << c.size;
}

class BackdropTest : public DisplayTest {
 protected:
  // A 100 x 50 tile drawn once, on a 576 x 1024 screen whose camera shows 576 x 1024 units.
  Backdrop* MakeBackdrop(engine::Vector2 rate) {
    camera = MakeCamera({0, 0, 0});
    camera->SetOrthographicSize(512);
    GameObject* object = GameObject::Create("backdrop");
    object->transform().SetPosition(Vector3(0, 0, 500));
    renderer = object->AddComponent<engine::SpriteRenderer>();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->size = {100, 50};
    renderer->SetSprite(sprite);
    renderer->SetMode(engine::DrawMode::Tiled);
    Backdrop* backdrop = object->AddComponent<Backdrop>();
    backdrop->SetCameraScrollRate(rate);
    return backdrop;
  }
  void MoveCamera(float x, float y) { camera->transform().SetPosition(Vector3(x, y, 0)); }

  engine::Camera* camera = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(BackdropTest, TilesWholeDoubleTilesAcrossTheView) {
  Backdrop* backdrop = MakeBackdrop({1, 1});
  Frames(1);
  EXPECT_EQ(backdrop->SpriteSize(), engine::Vector2(100, 50));
  float width = renderer->Size().x;
  EXPECT_EQ(std::fmod(width, 200.0f), 0.0f);
  // However the camera moves, the strip reaches past both edges of the view.
  for (float x : {0.0f, 37.0f, 50.0f, 99.0f, -150.0f, 1234.5f}) {
    MoveCamera(x, 0);
    Frames(1);
    float offset = std::fabs(backdrop->transform().Position().x - x);
    EXPECT_GE(width / 2 - offset, camera->HalfWidth()) << x;
  }
}

TEST_F(BackdropTest, WidensWhenTheWindowDoes) {
  MakeBackdrop({1, 1});
  Frames(1);
  float before = renderer->Size().x;
  engine::Screen::Set(2000, 1024, 96);
  Frames(1);
  EXPECT_GT(renderer->Size().x, before);
  EXPECT_GE(renderer->Size().x / 2 - 50, camera->HalfWidth());
}

// A tall phone shows more height than the strip was made with: the strip grows to cover it,
// by whole double rows so the pattern stays where it was, wherever the camera moves.
TEST_F(BackdropTest, CoversTheViewHeightOnTallScreens) {
  struct Shape {
    int width, height;
  };
  for (Shape shape :
       {Shape{576, 1024}, Shape{390, 844}, Shape{432, 960}, Shape{360, 840}, Shape{1366, 768}}) {
    SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
    engine::Screen::Set(shape.width, shape.height, 96);
    Backdrop* backdrop = MakeBackdrop({1, 1});
    // As the play camera fits an 800 x 1136 picture.
    camera->SetOrthographicSize(std::max(400 / camera->Aspect(), 568.0f));
    renderer->SetSize({100, 1136 + 512});
    for (float y : {0.0f, 24.0f, 25.0f, -130.0f}) {
      MoveCamera(0, y);
      Frames(1);
      float offset = std::fabs(backdrop->transform().Position().y - y);
      EXPECT_GE(renderer->Size().y / 2 - offset, camera->OrthographicSize()) << y;
      EXPECT_GE(renderer->Size().x / 2, camera->HalfWidth()) << y;
      EXPECT_NEAR(std::remainder(renderer->Size().y - 1648, 100.0f), 0, 1e-3f);
    }
    engine::GameObject::Destroy(&backdrop->gameObject());
    engine::GameObject::Destroy(&camera->gameObject());
    Frames(1);
  }
}

TEST_F(BackdropTest, RateOneKeepsItFixedInTheWorldByWholeSprites) {
  Backdrop* backdrop = MakeBackdrop({1, 1});
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {130.0f, 20.0f}, {-260.0f, -310.0f}}) {
    MoveCamera(x, y);
    Frames(1);
    Vector3 p = backdrop->transform().Position();
    EXPECT_NEAR(std::remainder(p.x, 100.0f), 0, 1e-3f) << x;
    EXPECT_NEAR(std::remainder(p.y, 50.0f), 0, 1e-3f) << y;
    EXPECT_FLOAT_EQ(p.z, 500);  // stays behind the scene
  }
}

TEST_F(BackdropTest, RateZeroKeepsItFixedOnScreen) {
  Backdrop* backdrop = MakeBackdrop({0, 1});
  for (float x : {0.0f, 130.0f, -75.0f}) {
    MoveCamera(x, 130);
    Frames(1);
    Vector3 p = backdrop->transform().Position();
    EXPECT_FLOAT_EQ(p.x, x);                                 // moves with the camera
    EXPECT_NEAR(std::remainder(p.y, 50.0f), 0, 1e-3f) << x;  // fixed in the world
  }
}

TEST_F(BackdropTest, WithoutARendererItReports) {
  MakeCamera();
  engine::LogCapture log;
  GameObject::Create("bare")->AddComponent<Backdrop>();
  Frames(2);
  EXPECT_TRUE(log.Contains("Missing required component engine.SpriteRenderer for bare"));
}

}  // namespace
}  // namespace Vantrel
