/*
 * Checks services that consist of one component, found or made on demand by Get. The object comes
 * from a template path or, with an empty path, is made bare; its name gets a prefix and it
 * outlives scene loads. Once destroyed it is replaced on the next Get, and a new world starts
 * without it. Probe counts its creations, so a hidden second instance or a rebuild is noticed.
 */
#include "core/singleton_behavior.h"

#include "core_fixture.h"

namespace coretest {

// The named namespace matters: the object's name is built from the full type name, and a test
// expects coretest.Probe.
class Probe : public engine::Component {
 public:
  int created = 0;

 protected:
  void OnCreate() override { ++created; }
};

class TemplatedProbe : public engine::Component {};
class AddedProbe : public engine::Component {};

}  // namespace coretest

namespace {

using coretest::Probe;
using Vantrel::SingletonBehavior;

class SingletonBehaviorTest : public coretest::CoreTest {};

TEST_F(SingletonBehaviorTest, TheEmptyPathMakesABareObjectNamedAfterTheFullType) {
  EXPECT_FALSE(SingletonBehavior<Probe>::Exists());
  Probe* probe = SingletonBehavior<Probe>::Get();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->gameObject().Name(), "[Singleton] coretest.Probe");
  EXPECT_EQ(probe->created, 1);
  EXPECT_TRUE(SingletonBehavior<Probe>::Exists());
  EXPECT_EQ(SingletonBehavior<Probe>::Get(), probe);
  // With an instance already there, CreateInstance must not add a second.
  SingletonBehavior<Probe>::CreateInstance();
  EXPECT_EQ(world().FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(SingletonBehaviorTest, ATemplatedSingletonKeepsItsTemplateNameAfterThePrefix) {
  engine::Resources::RegisterTemplate("CoreTest/Templated", [] {
    auto* o = engine::GameObject::Create("Service");
    // The template brings the component itself, so Get has to use this one; adding another would
    // make the count below 2.
    o->AddComponent<coretest::TemplatedProbe>();
    return o;
  });
  auto* probe = SingletonBehavior<coretest::TemplatedProbe>::Get("CoreTest/Templated");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->gameObject().Name(), "[Singleton] Service");
  EXPECT_EQ(probe->gameObject().GetAll<coretest::TemplatedProbe>().size(), 1u);
}

TEST_F(SingletonBehaviorTest, ATemplateWithoutTheComponentGetsOneAdded) {
  engine::Resources::RegisterTemplate("CoreTest/Empty",
                                      [] { return engine::GameObject::Create("Empty"); });
  auto* probe = SingletonBehavior<coretest::AddedProbe>::Get("CoreTest/Empty");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->gameObject().Name(), "[Singleton] Empty");
}

TEST_F(SingletonBehaviorTest, TheInstanceSurvivesSceneLoads) {
  Probe* probe = SingletonBehavior<Probe>::Get();
  engine::SceneManager::LoadScene("CoreTestA");
  Frames(2);
  EXPECT_EQ(world().SceneName(), "CoreTestA");
  EXPECT_EQ(SingletonBehavior<Probe>::Get(), probe);
  EXPECT_EQ(probe->created, 1);
}

TEST_F(SingletonBehaviorTest, GetAfterTheObjectWasDestroyedMakesANewOne) {
  Probe* first = SingletonBehavior<Probe>::Get();
  // The id is copied while the object is alive. Afterwards the pointer must not be followed, and
  // comparing addresses would prove nothing, since a new object may reuse the old one's memory.
  uint64_t firstId = first->InstanceId();
  engine::GameObject::Destroy(&first->gameObject());
  // Dying counts as gone already, and after the frame the old one is truly gone.
  EXPECT_FALSE(SingletonBehavior<Probe>::Exists());
  Frames(1);
  EXPECT_FALSE(SingletonBehavior<Probe>::Exists());
  Probe* second = SingletonBehavior<Probe>::Get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->InstanceId(), firstId);
  EXPECT_EQ(second->created, 1);
  EXPECT_EQ(world().FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(SingletonBehaviorTest, AFreshWorldStartsWithoutTheInstance) {
  SingletonBehavior<Probe>::Get();
  // Reset first, because assigning the new App directly would build it while the old one still
  // exists.
  _app.reset();
  _app = std::make_unique<engine::App>();
  EXPECT_FALSE(SingletonBehavior<Probe>::Exists());
}

}  // namespace
