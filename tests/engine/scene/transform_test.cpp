/*
 * Checks how a child's world placement follows from its own local values and those of its parents,
 * and how writing a world value works back to a local one. Each test builds a small tree of
 * objects, changes it through the transform's setters and reads the result back. Two more things
 * are watched beside the numbers: a version count that must rise on a real change and hold still
 * otherwise, and kept results that must never go stale when something above changes.
 */
#include <cmath>
#include <string>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Compares each axis to within a thousandth, because turning by float sines and cosines leaves
// tiny errors: the cosine of 90 degrees comes out near 0, not at 0.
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
  // Scale comes first, then rotation, then translation: (10, 0) doubles to (20, 0), turns by 90
  // degrees to (0, 20) and moves by (100, 50) to (100, 70). Depth is 5 + 2 = 7.
  ExpectNear(child->transform().Position(), {100, 70, 7});
  EXPECT_NEAR(child->transform().Rotation(), 90, 1e-3f);

  child->transform().SetPosition(Vector3{0, 0, 0});
  ExpectNear(child->transform().Position(), {0, 0, 0});
  // Writing a world position runs the same steps backwards: (0, 0) less (100, 50) is (-100, -50),
  // turned back by 90 degrees it is (-50, 100), and halved (-25, 50). Depth is 0 - 5.
  ExpectNear(child->transform().LocalPosition(), {-25, 50, -5});
}

TEST_F(TransformTest, MirroredParentTurnsChildRotationTheOtherWay) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->transform().SetLocalScale({-1, 1, 1});
  child->transform().SetLocalRotation(30);
  // A mirror in x reverses the sense of turning, so 30 degrees under it reads as -30 in the world.
  // Setting a world angle must undo the same flip, which is why 45 is stored as -45 below.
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
  // With true the world place is kept and the local one recomputed: (5, 5) under a parent at (30,
  // 40) becomes local (-25, -35).
  b->SetParent(a, true);
  ExpectNear(b->transform().Position(), {5, 5, 0});
  // With false the local values are kept as they are, so the (-25, -35) worked out above now reads
  // as the world position.
  b->SetParent(nullptr, false);
  ExpectNear(b->transform().Position(), {-25, -35, 0});
  LogCapture capture;
  a->SetParent(a);
  b->SetParent(a);
  // By now b hangs under a, so this would close a loop in the tree. The call must leave a without
  // a parent, as must the one that makes a its own parent.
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
  // Both versions are read after the first round of writes, so the second round, with equal
  // values, has to leave them alone.
  uint64_t own = parent->transform().Version(), below = child->transform().Version();
  parent->transform().SetLocalPosition({5, 6, 7});
  parent->transform().SetLocalRotation(30);
  parent->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(parent->transform().Version(), own);
  EXPECT_EQ(child->transform().Version(), below);
  parent->transform().SetLocalPosition({5, 6.5f, 7});
  EXPECT_GT(child->transform().Version(), below);
  // The child sits at the parent's origin, so the parent's turn and scale do not move it and it
  // lands exactly on the parent's position.
  ExpectNear(child->transform().Position(), {5, 6.5f, 7});
}

// Physics writes each moving body's pose in one call; it must land exactly where placing and
// then turning it would, under any parent, and a pose already held changes nothing.
TEST_F(TransformTest, SettingAPoseAtOnceMatchesPlacingThenTurning) {
  struct Case {
    const char* parent;
    Vector3 position;
    float rotation;
    Vector3 scale;
  } cases[] = {
      {"none", {}, 0, {1, 1, 1}},
      {"moved and deep", {100, -40, 12}, 0, {1, 1, 1}},
      {"turned", {7, 3, 0}, 37.5f, {1, 1, 1}},
      {"scaled unevenly", {-20, 5, 1}, -120, {2, 0.5f, 3}},
      {"mirrored", {0, 9, -2}, 15, {-1.5f, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    GameObject* root = GameObject::Create("root");
    root->transform().SetLocalPosition(c.position);
    root->transform().SetLocalRotation(c.rotation);
    root->transform().SetLocalScale(c.scale);
    // The first case leaves a and b at the top of the tree; its root is still made but is parent
    // to nothing.
    bool parented = std::string(c.parent) != "none";
    GameObject* a = GameObject::Create("a", parented ? root : nullptr);
    GameObject* b = GameObject::Create("b", parented ? root : nullptr);
    GameObject* below = GameObject::Create("below", b);
    for (GameObject* o : {a, b}) {
      o->transform().SetLocalPosition({3, 4, 5});
      o->transform().SetLocalRotation(10);
    }
    below->transform().SetLocalPosition({1, 0, 0});
    // SetPose takes only x and y, so a is given its own current depth here; otherwise the two ways
    // could differ in z.
    a->transform().SetPosition(Vector3(Vector2{250.25f, -31.5f}, a->transform().Position().z));
    a->transform().SetRotation(-73.25f);
    uint64_t beforeBelow = below->transform().Version();
    b->transform().SetPose({250.25f, -31.5f}, -73.25f);
    // Compared for equality, not nearness: both ways have to store the same local numbers to the
    // last bit.
    EXPECT_EQ(b->transform().LocalPosition(), a->transform().LocalPosition());
    EXPECT_EQ(b->transform().LocalRotation(), a->transform().LocalRotation());
    EXPECT_GT(below->transform().Version(), beforeBelow);
    // The expected point borrows the child's own depth, so only x and y are really compared here.
    ExpectNear(below->transform().Position(),
               Vector3(b->transform().TransformPoint({1, 0}), below->transform().Position().z));
    // The same pose again, as a body that did not move in a step gives it.
    uint64_t held = b->transform().Version(), heldBelow = below->transform().Version();
    b->transform().SetPose({250.25f, -31.5f}, -73.25f);
    EXPECT_EQ(b->transform().Version(), held);
    EXPECT_EQ(below->transform().Version(), heldBelow);
    GameObject::Destroy(root);
    // Destroying root takes a and b with it when they hang under it. In the first case they do
    // not, and have to be destroyed on their own.
    if (!parented) {
      GameObject::Destroy(a);
      GameObject::Destroy(b);
    }
    Frames(1);
  }
}

// The world rotation and the inverse are kept between changes; whatever changes, here or above,
// they read as if worked out afresh.
TEST_F(TransformTest, KeptRotationAndInverseFollowEveryChangeHereAndAbove) {
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", top);
  GameObject* low = GameObject::Create("low", mid);
  GameObject* other = GameObject::Create("other");
  other->transform().SetLocalRotation(-50);
  low->transform().SetLocalPosition({4, -2, 1});
  low->transform().SetLocalRotation(20);
  // Compares the kept values with ones worked out on the spot from the world matrix. Each call
  // also reads the kept values, so one that fails to refresh after the next change shows up at the
  // next check.
  auto check = [&](const char* after) {
    SCOPED_TRACE(after);
    const Affine2D& w = low->transform().World();
    // A mirrored matrix has a negative determinant, and its x axis is flipped before the angle is
    // taken. A plain mirror has a = -1 and b = 0, which would read as 180 degrees; with the sign
    // it reads as 0.
    float sign = w.Determinant() < 0 ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(low->transform().Rotation(), std::atan2(w.b * sign, w.a * sign) * kRad2Deg);
    Vector2 p = low->transform().InverseTransformPoint({30, 40});
    Vector2 q = w.Inverse().Apply({30, 40});
    EXPECT_FLOAT_EQ(p.x, q.x);
    EXPECT_FLOAT_EQ(p.y, q.y);
  };
  check("nothing");
  top->transform().SetLocalRotation(35);
  check("the top turned");
  mid->transform().SetLocalScale({-1, 2, 1});
  check("the middle mirrored");
  low->transform().SetPose({-8, 12}, 75);
  check("its pose set");
  mid->transform().SetLocalPosition({10, 0, 0});
  check("the middle moved");
  // The world placement stays while the parent changes, so the next step, turning the new parent,
  // is what shows that low now follows other and no longer top.
  mid->SetParent(other, true);
  check("the middle under another parent");
  other->transform().SetLocalRotation(10);
  check("the new parent turned");
}
