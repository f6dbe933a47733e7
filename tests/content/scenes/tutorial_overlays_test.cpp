// The lessons' overlays as a player sees them: every lesson's words fit inside its panel, and
// the panel inside the window, on a phone held upright, a tall narrow phone and a laptop.

#include "content/scenes/tutorial_overlays.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "gameplay/hanger.h"
#include "gameplay/play_scene_fixture.h"
#include "support/text_fit.h"
#include "tutorials/tutorial.h"

namespace {

struct WindowShape {
  const char* name;
  int width, height;
};
void PrintTo(const WindowShape& shape, std::ostream* os) {
  *os << shape.name;
}

class LessonOverlays : public PlaySceneTest, public testing::WithParamInterface<WindowShape> {
 protected:
  // The first wave with its holds, so that the washing lesson's refusal can be seen.
  void SetUp() override {
    Load(0, true);
    engine::Screen::Set(GetParam().width, GetParam().height, engine::Screen::Dpi());
    Frames(1);
  }

  // Shows every lesson's overlay at once, for one frame, so that each piece is laid out and
  // placed where it points.
  void ShowEveryOverlay() {
    for (purrkin::Tutorial* lesson : app.world().FindObjectsOfType<purrkin::Tutorial>())
      if (auto* group = lesson->gameObject().Get<engine::CanvasGroup>()) group->SetAlpha(1);
    Frames(1);
  }

  // Checks every text of every lesson where it stands now; returns how many it checked.
  int ExpectEveryLessonTextFits(const std::string& when) {
    ShowEveryOverlay();
    int texts = 0;
    for (purrkin::Tutorial* lesson : app.world().FindObjectsOfType<purrkin::Tutorial>()) {
      for (engine::Text* text : lesson->gameObject().GetAllInChildren<engine::Text>()) {
        ++texts;
        EXPECT_EQ(TextOverflow(*text), "") << lesson->gameObject().Name() << ", " << when;
      }
    }
    return texts;
  }
};

TEST_P(LessonOverlays, EveryLessonsWordsFitItsPanelInsideTheWindow) {
  // Fifteen lessons; the first washing one has a progress line under its words.
  EXPECT_EQ(ExpectEveryLessonTextFits("at the start"), 16);
  // The progress line at its longest: a crowded washer, then a refused tap.
  SpawnStarted(24);
  LandAll();
  Frames(1);
  ExpectEveryLessonTextFits("with 24 cats to wash");
  ASSERT_EQ(gc->Hanger->HangPurrkin(content::HangingPurrkinTemplatePath(0)), nullptr);
  ExpectEveryLessonTextFits("answering a refused tap");
}

// Each lesson asks for what the player can do while it shows. The line-full lesson shows while
// drying is held back, so nothing can be collected yet; every cat of the crowded wave is dirty,
// so none can be hung before it is stirred clean; the lesson after the stink names what
// happened and the button to press.
using LessonWords = PlaySceneTest;

TEST_F(LessonWords, EachLessonAsksForWhatCanBeDoneWhileItShows) {
  const struct {
    const char* lesson;
    const char* words;
  } cases[] = {
      {"SpaceTutorial", "Line full! Wait for them to dry, then collect them"},
      {"ExplodeTutorial", "Too many cats! Stir hard, then hang the clean ones"},
      {"AfterCleanseTutorial", "Stink gone! Now tap the blue soap"},
      {"WashTutorial", "Drag round the bowl to stir!"},
  };
  for (const auto& c : cases) {
    engine::GameObject* lesson = app.world().Find(c.lesson);
    ASSERT_NE(lesson, nullptr) << c.lesson;
    EXPECT_EQ(lesson->GetAllInChildren<engine::Text>().front()->GetText(), c.words) << c.lesson;
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, LessonOverlays,
                         testing::Values(WindowShape{"Phone576x1024", 576, 1024},
                                         WindowShape{"Laptop1366x768", 1366, 768},
                                         WindowShape{"TallPhone390x844", 390, 844}),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
