/*
 * Checks the modulo helpers, making objects from templates, and the setters that change a single
 * coordinate of a transform. The modulo and transform tests run through tables of cases, and their
 * failure messages name the case. The modulo tests need no world and are plain tests, while the
 * others use the engine fixture.
 */
#include "core/utils.h"

#include <climits>

#include "core/transform_extensions.h"
#include "support/engine_fixture.h"

namespace {

using Vantrel::Utils;

TEST(Utils, ModPositiveLandsInZeroToAbsMod) {
  struct Case {
    float value, mod, expected;
  };
  // A plain remainder keeps the sign of the value: -7.5 leaves -1.5 for 2, and adding 2 gives 0.5.
  // Only the size of mod counts, so 5 with -3 gives 2.
  const Case cases[] = {
      {-1, 3, 2},       {5, -3, 2},         {4, 3, 1},        {-3, 3, 0},     {0, 3, 0},
      {0.5f, -1, 0.5f}, {-0.25f, 1, 0.75f}, {-7.5f, 2, 0.5f}, {370, 360, 10}, {-10, 360, 350},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Utils::ModPositive(c.value, c.mod), c.expected) << c.value << " mod " << c.mod;
}

TEST(Utils, ModPositiveIntLandsInZeroToAbsMod) {
  struct Case {
    int value, mod, expected;
  };
  // INT_MIN leaves -2 for 3, and adding 3 gives 1. The size of INT_MIN is 2147483648, one more
  // than an int holds, but -1 plus that is 2147483647, which fits.
  const Case cases[] = {
      {-7, 3, 2},
      {6, 3, 0},
      {-1, 5, 4},
      {7, -3, 1},
      {-6, -3, 0},
      {0, 4, 0},
      {2, 7, 2},
      // Extremes that a naive abs() would overflow.
      {INT_MIN, 3, 1},
      {5, INT_MIN, 5},
      {-1, INT_MIN, INT_MAX},
      // No remainder exists for 0; 0 keeps callers' indexes valid.
      {5, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utils::ModPositiveInt(c.value, c.mod), c.expected) << c.value << " mod " << c.mod;
}

class Marker : public engine::Component {};

class UtilsTest : public EngineTest {};

TEST_F(UtilsTest, InstantiateTemplateMakesTheObjectAndFindsItsComponent) {
  engine::Resources::RegisterTemplate("CoreTest/Marked", [] {
    auto* o = engine::GameObject::Create("Marked");
    o->AddComponent<Marker>();
    return o;
  });
  Marker* marker = Utils::InstantiateTemplate<Marker>("CoreTest/Marked");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->gameObject().Name(), "Marked");
}

TEST_F(UtilsTest, InstantiateTemplateReportsAMissingComponentOrTemplate) {
  engine::Resources::RegisterTemplate("CoreTest/Plain",
                                      [] { return engine::GameObject::Create("Plain"); });
  engine::LogCapture log;
  // The object can be made but lacks the component: the result is null, and the error names both
  // type and object.
  EXPECT_EQ(Utils::InstantiateTemplate<Marker>("CoreTest/Plain"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Marker for Plain"));
  EXPECT_EQ(Utils::InstantiateTemplate("CoreTest/NoSuchTemplate"), nullptr);
  // The typed form must cope with there being no object to search for the component.
  EXPECT_EQ(Utils::InstantiateTemplate<Marker>("CoreTest/NoSuchTemplate"), nullptr);
}

class TransformExtensionsTest : public EngineTest {};

TEST_F(TransformExtensionsTest, EachSetterReplacesOneCoordinateOnly) {
  using TE = Vantrel::TransformExtensions;
  using engine::Vector3;
  struct Case {
    const char* name;
    // Plain function pointers: the reading lambdas convert to them because they capture nothing.
    void (*set)(engine::Transform&, float);
    Vector3 (*read)(const engine::Transform&);
    int index;
  };
  auto world = [](const engine::Transform& t) { return t.Position(); };
  auto local = [](const engine::Transform& t) { return t.LocalPosition(); };
  auto scale = [](const engine::Transform& t) { return t.LocalScale(); };
  const Case cases[] = {
      {"SetPositionX", TE::SetPositionX, world, 0},
      {"SetPositionY", TE::SetPositionY, world, 1},
      {"SetPositionZ", TE::SetPositionZ, world, 2},
      {"SetLocalPositionX", TE::SetLocalPositionX, local, 0},
      {"SetLocalPositionY", TE::SetLocalPositionY, local, 1},
      {"SetLocalPositionZ", TE::SetLocalPositionZ, local, 2},
      {"SetLocalScaleX", TE::SetLocalScaleX, scale, 0},
      {"SetLocalScaleY", TE::SetLocalScaleY, scale, 1},
      {"SetLocalScaleZ", TE::SetLocalScaleZ, scale, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A moved, scaled parent makes world and local values differ.
    auto* parent = engine::GameObject::Create("parent");
    // The child's local (1, 2, 3) becomes (102, 54, 8) in the world. Setting world x to 42
    // therefore means local x (42 - 100) / 2 = -29, so a setter that mixed up the two spaces would
    // fail.
    parent->transform().SetLocalPosition({100, 50, 5});
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = engine::GameObject::Create("child", parent);
    child->transform().SetLocalPosition({1, 2, 3});
    child->transform().SetLocalScale({4, 5, 6});
    // Read in the same space as the setter works in, so the two untouched coordinates can be
    // compared directly.
    Vector3 before = c.read(child->transform());
    c.set(child->transform(), 42);
    Vector3 after = c.read(child->transform());
    // The tolerance allows for rounding when a world position is converted through the parent and
    // back.
    for (int i = 0; i < 3; ++i) {
      if (i == c.index)
        EXPECT_NEAR(after[i], 42, 1e-4f);
      else
        EXPECT_NEAR(after[i], before[i], 1e-4f) << i;
    }
    // The frame lets the destruction finish before the next case makes its own pair.
    engine::GameObject::Destroy(parent);
    Frames(1);
  }
}

}  // namespace
