/*
 * Looks up a component through an object, through another component on it and through its
 * transform, and expects the same result each time. A failed lookup returns null and logs one
 * error.
 */
#include "core/get_required_component.h"

#include "core/animator_manager.h"
#include "support/engine_fixture.h"

namespace {

class GetRequiredComponentTest : public EngineTest {};

TEST_F(GetRequiredComponentTest, FindsTheComponentThroughObjectComponentOrPlacement) {
  auto* o = engine::GameObject::Create("Water");
  auto* animator = o->AddComponent<engine::Animator>();
  auto* other = o->AddComponent<Vantrel::AnimatorManager>();
  // Created after the components are added, so only the lookups can write to it.
  engine::LogCapture log;
  EXPECT_EQ(Vantrel::GetRequiredComponent<engine::Animator>(*o), animator);
  EXPECT_EQ(Vantrel::GetRequiredComponent<engine::Animator>(*other), animator);
  EXPECT_EQ(Vantrel::GetRequiredComponent<engine::Animator>(o->transform()), animator);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GetRequiredComponentTest, AMissingComponentIsLoggedAndGivesNone) {
  auto* o = engine::GameObject::Create("Water");
  engine::LogCapture log;
  EXPECT_EQ(Vantrel::GetRequiredComponent<Vantrel::AnimatorManager>(o->transform()), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  // The message names the owning object, even though the lookup started from its transform.
  EXPECT_EQ(log.Lines()[0].text, "Missing required component Vantrel.AnimatorManager for Water");
}

}  // namespace
