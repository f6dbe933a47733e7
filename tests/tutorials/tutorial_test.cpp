// The lesson protocol on bare lessons: one shows at a time, fades on scaled time, and releases
// the showing slot 0.2 s after its fade-out.

#include "tutorials/tutorial.h"

#include <gtest/gtest.h>

#include "content/scenes/scene_kit.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_transform.h"
#include "support/engine_fixture.h"
#include "tutorials/hint_anchor.h"

namespace {

using purrkin::Tutorial;

// A lesson that shows while `ready` and finishes when told.
class TestLesson : public Tutorial {
 public:
  bool ready = false;
  bool finishNow = false;
  int activeUpdates = 0;

  float Alpha() const { return _canvasGroup ? _canvasGroup->Alpha() : -1; }

 protected:
  bool ShouldActivate() override { return ready; }
  void ActiveUpdate() override {
    ++activeUpdates;
    if (finishNow) Finish();
  }
};

class TutorialTest : public EngineTest {
 protected:
  void SetUp() override {
    engine::Tweens::Clear();
    Tutorial::ShowingTutorial.Reset();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Tweens::Clear();
    engine::Time::SetTimeScale(1);
  }

  TestLesson* Make(const char* name, bool withGroup = true) {
    engine::GameObject* o = engine::GameObject::Create(name);
    if (withGroup) o->AddComponent<engine::CanvasGroup>();
    return o->AddComponent<TestLesson>();
  }

  // Frames until the lesson shows (or the bound), the seconds of scaled time it took.
  float SecondsUntilShowing(TestLesson* lesson, float bound = 5) {
    float start = engine::Time::GameTime();
    while (Tutorial::ShowingTutorial != lesson && engine::Time::GameTime() - start < bound)
      Frames(1);
    return engine::Time::GameTime() - start;
  }
};

TEST_F(TutorialTest, OverlayStartsHiddenWhateverTheSceneSet) {
  TestLesson* a = Make("A");
  Frames(1);
  EXPECT_FLOAT_EQ(a->Alpha(), 0);
  EXPECT_FALSE(Tutorial::ShowingTutorial);
}

TEST_F(TutorialTest, TwoReadyAtOnceShowOneAndTheOtherFollowsSevenTenthsAfterFinish) {
  TestLesson* a = Make("A");
  TestLesson* b = Make("B");
  a->ready = b->ready = true;
  Frames(1);
  // The one updated first takes the slot; the other waits.
  EXPECT_EQ(Tutorial::ShowingTutorial, a);
  app.RunSeconds(1, kFrame);
  EXPECT_EQ(Tutorial::ShowingTutorial, a);
  EXPECT_FLOAT_EQ(a->Alpha(), 1);
  EXPECT_FLOAT_EQ(b->Alpha(), 0);

  a->ready = false;
  a->finishNow = true;
  Frames(1);  // a's ActiveUpdate calls Finish in this frame
  EXPECT_TRUE(a->_finishing);
  float took = SecondsUntilShowing(b);
  EXPECT_EQ(Tutorial::ShowingTutorial, b);
  // 0.5 s fade-out and 0.2 s release, give or take the frames they land in.
  EXPECT_GE(took, 0.7f - kFrame);
  EXPECT_LE(took, 0.7f + 2 * kFrame);
  EXPECT_FLOAT_EQ(a->Alpha(), 0);
  EXPECT_FALSE(a->_finishing);
}

TEST_F(TutorialTest, FinishDuringTheFadeInFadesOutFromTheAlphaReached) {
  TestLesson* a = Make("A");
  a->ready = true;
  Frames(1);
  app.RunSeconds(0.2f, kFrame);
  float reached = a->Alpha();
  EXPECT_NEAR(reached, 0.4f, 0.05f);
  a->finishNow = true;
  Frames(1);
  // Never back up to 1 on the way: straight down from where it was.
  EXPECT_LT(a->Alpha(), reached);
  EXPECT_GT(a->Alpha(), reached - 0.1f);
  app.RunSeconds(0.25f, kFrame);
  EXPECT_NEAR(a->Alpha(), reached / 2, 0.05f);
  app.RunSeconds(0.3f, kFrame);
  EXPECT_FLOAT_EQ(a->Alpha(), 0);
}

TEST_F(TutorialTest, PauseFreezesTheFadeAndTheRelease) {
  TestLesson* a = Make("A");
  TestLesson* b = Make("B");
  a->ready = true;
  Frames(1);
  app.RunSeconds(0.2f, kFrame);
  float reached = a->Alpha();
  engine::Time::SetTimeScale(0);
  app.RunSeconds(2, kFrame);
  EXPECT_FLOAT_EQ(a->Alpha(), reached);
  engine::Time::SetTimeScale(1);
  app.RunSeconds(0.5f, kFrame);
  EXPECT_FLOAT_EQ(a->Alpha(), 1);

  // Paused between the fade-out and the release: the slot stays taken.
  a->ready = false;
  a->finishNow = true;
  b->ready = true;
  app.RunSeconds(0.55f, kFrame);
  EXPECT_FLOAT_EQ(a->Alpha(), 0);
  engine::Time::SetTimeScale(0);
  app.RunSeconds(2, kFrame);
  EXPECT_EQ(Tutorial::ShowingTutorial, a);
  engine::Time::SetTimeScale(1);
  EXPECT_LE(SecondsUntilShowing(b), 0.2f + 2 * kFrame);
  EXPECT_EQ(Tutorial::ShowingTutorial, b);
}

TEST_F(TutorialTest, ShowingLessonCallsActiveUpdateOnlyUntilItFinishes) {
  TestLesson* a = Make("A");
  a->ready = true;
  Frames(1);  // activates
  Frames(3);
  EXPECT_EQ(a->activeUpdates, 3);
  a->finishNow = true;
  Frames(10);
  EXPECT_EQ(a->activeUpdates, 4);
}

TEST_F(TutorialTest, DestroyedShowingLessonBlocksNothing) {
  TestLesson* a = Make("A");
  TestLesson* b = Make("B");
  a->ready = true;
  Frames(1);
  ASSERT_EQ(Tutorial::ShowingTutorial, a);
  engine::GameObject::Destroy(&a->gameObject());
  b->ready = true;
  Frames(2);
  EXPECT_EQ(Tutorial::ShowingTutorial, b);
  EXPECT_EQ(Tutorial::ShowingName(), "TestLesson");
}

TEST_F(TutorialTest, LessonWithoutACanvasGroupStillReleasesTheSlot) {
  TestLesson* bare = Make("Bare", false);
  TestLesson* next = Make("Next");
  bare->ready = next->ready = true;
  Frames(1);
  ASSERT_EQ(Tutorial::ShowingTutorial, bare);
  bare->ready = false;
  bare->finishNow = true;
  Frames(1);  // Finish in this frame
  float took = SecondsUntilShowing(next);
  EXPECT_EQ(Tutorial::ShowingTutorial, next);
  EXPECT_NEAR(took, 0.7f, 2 * kFrame);
}

// A hidden lesson's pieces are left where they were, yet stand where they point from the first
// frame in which the lesson can be seen.
TEST_F(TutorialTest, HintPiecesAreInPlaceFromTheFirstFrameTheLessonShows) {
  content::kit::MakeCamera(engine::Color::Black());
  engine::GameObject* canvas = content::kit::MakeCanvas("Canvas");
  auto piece = [](engine::GameObject* parent) {
    engine::GameObject* o = engine::GameObject::Create("Hand", parent);
    auto* ui = o->AddComponent<engine::UiTransform>();
    auto* anchor = o->AddComponent<purrkin::HintAnchor>();
    anchor->worldPoint = {320, 400};
    anchor->motion = purrkin::HintAnchor::Motion::Orbit;
    anchor->size = 170;
    anchor->speed = 0.35f;
    return ui;
  };
  engine::GameObject* overlay = engine::GameObject::Create("Lesson", canvas);
  overlay->AddComponent<engine::CanvasGroup>();
  auto* lesson = overlay->AddComponent<TestLesson>();
  engine::UiTransform* hand = piece(overlay);
  // The same piece outside any fading group: where the lesson's hand belongs, frame by frame.
  engine::UiTransform* twin = piece(canvas);
  app.RunSeconds(1, kFrame);
  lesson->ready = true;
  int seen = 0;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    if (lesson->Alpha() <= 0) continue;
    ++seen;
    EXPECT_EQ(hand->AnchoredPosition(), twin->AnchoredPosition()) << "frame " << i;
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
