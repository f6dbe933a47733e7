/*
 * Plays clips on a small two-object hierarchy and reads the results back from the transform, the
 * sprite renderer and the animator. The fixture adds a looping "idle" and a one-shot "jump"; tests
 * start a state with Play, move time with Frames or apply a pose with Update(0), then compare
 * against values interpolated by hand.
 */
#include "engine/render/animator.h"

#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  return c;
}

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    object = GameObject::Create("anim");
    child = GameObject::Create("arm", object);
    renderer = object->AddComponent<SpriteRenderer>();
    animator = object->AddComponent<Animator>();
    auto idle = Clip("idle", 1, true);
    // A curve names its target by path: "arm" is the child, and the empty path below is the
    // animator's own object. Keys are time and value, so x runs from 0 to 10 over one second.
    idle->curves.push_back({"arm", AnimatedProperty::LocalX, {{0, 0}, {1, 10}}});
    idle->curves.push_back({"", AnimatedProperty::Alpha, {{0, 1}, {1, 0}}});
    animator->AddState(idle);
    auto jump = Clip("jump", 0.5f, false);
    // Two frames share the 0.5 s clip, so each shows for 0.25 s.
    for (int i = 0; i < 2; ++i) {
      auto s = std::make_shared<Sprite>();
      s->name = "frame" + std::to_string(i);
      jump->frames.push_back(s);
    }
    jump->curves.push_back({"arm", AnimatedProperty::LocalRotation, {{0, 0}, {0.5f, 90}}});
    animator->AddState(jump);
  }
  GameObject* object = nullptr;
  GameObject* child = nullptr;
  SpriteRenderer* renderer = nullptr;
  Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, ALoopingStateGrowsPastOneAndWrapsItsPose) {
  EXPECT_EQ(animator->CurrentState(), "idle");  // the first state added
  Frames(90);                                   // 1.5 s
  // The normalised time keeps whole loops, while the pose uses only the fraction: 1.5 gives the
  // pose at 0.5, so x is 5 and alpha 0.5.
  EXPECT_NEAR(animator->NormalizedTime(), 1.5f, 1e-3f);
  EXPECT_NEAR(child->transform().LocalPosition().x, 5, 1e-2f);
  EXPECT_NEAR(renderer->Alpha(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, AOnceStateHoldsItsLastPoseAtOne) {
  animator->Play("jump");
  // A zero step applies the new state's pose without moving time on.
  animator->Update(0);
  EXPECT_EQ(renderer->GetSprite()->name, "frame0");
  Frames(18);  // 0.3 s: into the second frame
  // 0.3 s of a 0.5 s clip is 0.6, past the half where the second frame starts.
  EXPECT_NEAR(animator->NormalizedTime(), 0.6f, 1e-3f);
  EXPECT_EQ(renderer->GetSprite()->name, "frame1");
  Frames(60);
  // 78 frames make 1.3 s, which would be 2.6 lengths if the time were not held at 1.
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1);
  EXPECT_NEAR(child->transform().LocalRotation(), 90, 1e-3f);
}

TEST_F(AnimatorTest, PlayFromANormalisedTimeTakesEffectOnAZeroStep) {
  animator->Play("idle", 0, 0.25f);
  animator->Update(0);
  EXPECT_NEAR(child->transform().LocalPosition().x, 2.5f, 1e-3f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
  // Playing the running state without a time keeps its progress; switching restarts.
  Frames(30);
  animator->Play("idle");
  // 0.25 plus 30 frames, half of the one-second clip, gives 0.75; a restart would give 0.
  EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 1e-3f);
  animator->Play("jump");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
  // Keeping progress across states: the full value, loops included.
  animator->Play("idle", 0, 2.5f);
  EXPECT_NEAR(animator->NormalizedTime(), 2.5f, 1e-5f);
}

// Each refused call leaves the running state alone and logs one line, so two calls give two lines.
TEST_F(AnimatorTest, UnknownStatesAndOtherLayersAreRefused) {
  LogCapture capture;
  animator->Play("nope");
  animator->Play("jump", 1);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(AnimatorTest, EventsFireEachTimePlaybackPassesThem) {
  int fired = 0;
  auto clip = Clip("tick", 1, true);
  clip->events.push_back({0.5f, [&] { ++fired; }});
  animator->AddState(clip);
  animator->Play("tick");
  Frames(160);  // 2.67 s: passes 0.5, 1.5 and 2.5
  EXPECT_EQ(fired, 3);
  // The time stands still past 2.5, so an event already passed must not fire again.
  animator->Update(0);
  EXPECT_EQ(fired, 3);
}
