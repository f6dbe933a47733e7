#include "support/engine_fixture.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ChildFollowsParentTranslationRotationAndScale) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  child->transform().SetLocalPosition({10, 0, 2});
  parent->transform().SetLocalPosition({100, 50, 5});
  parent->transform().SetLocalRotation(90);
  parent->transform().SetLocalScale({2, 2, 1});
  ExpectNear(child->transform().Position(), {100, 70, 7});
  EXPECT_NEAR(child->transform().Rotation(), 90, 1e-3f);

  child->transform().SetPosition(Vector3{0, 0, 0});
  ExpectNear(child->transform().Position(), {0, 0, 0});
  ExpectNear(child->transform().LocalPosition(), {-25, 50, -5});
}

TEST_F(TransformTest, MirroredParentTurnsChildRotationTheOtherWay) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->transform().SetLocalScale({-1, 1, 1});
  child->transform().SetLocalRotation(30);
  EXPECT_NEAR(child->transform().Rotation(), -30, 1e-3f);
  child->transform().SetRotation(45);
  EXPECT_NEAR(child->transform().Rotation(), 45, 1e-3f);
  EXPECT_NEAR(child->transform().LocalRotation(), -45, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform().SetLocalPosition({30, 40, 0});
  b->transform().SetLocalPosition({5, 5, 0});
  b->SetParent(a, true);
  ExpectNear(b->transform().Position(), {5, 5, 0});
  b->SetParent(nullptr, false);
  ExpectNear(b->transform().Position(), {-25, -35, 0});
  LogCapture capture;
  a->SetParent(a);
  b->SetParent(a);
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "own child"));
}

// The bowl writes its place every frame even at rest; only a real change may tell physics that
// the bodies below it moved.
TEST_F(TransformTest, SettingTheSamePlacementKeepsTheVersionOfItAndItsChildren) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->transform().SetLocalPosition({5, 6, 7});
  parent->transform().SetLocalRotation(30);
  parent->transform().SetLocalScale({2, 2, 1});
  uint64_t own = parent->transform().Version(), below = child->transform().Version();
  parent->transform().SetLocalPosition({5, 6, 7});
  parent->transform().SetLocalRotation(30);
  parent->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(parent->transform().Version(), own);
  EXPECT_EQ(child->transform().Version(), below);
  parent->transform().SetLocalPosition({5, 6.5f, 7});
  EXPECT_GT(child->transform().Version(), below);
  ExpectNear(child->transform().Position(), {5, 6.5f, 7});
}
