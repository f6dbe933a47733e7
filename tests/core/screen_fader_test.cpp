/*
 * Checks two full-screen covers: a fader that is made on demand, survives scene loads and is
 * steered by static calls, and a flash that fades out and destroys itself. The fader starts from
 * whatever alpha the cover has, goes inactive once uncovered and is woken by the next FadeOut.
 * Both run on real time, so a time scale of 0 does not hold them. The tests read the image
 * directly where colour matters as well as alpha.
 */
#include "core/screen_fader.h"

#include "core/screen_flash.h"
#include "core_fixture.h"
#include "engine/render/draw_list.h"
#include "engine/scene/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_cover.h"

namespace {

using Vantrel::ScreenFader;
using Vantrel::ScreenFlash;

class ScreenFaderTest : public coretest::CoreTest {
 protected:
  // The true makes the search include inactive objects; without it the fader could not be found
  // once it sleeps.
  ScreenFader* Fader() { return world().FindObjectOfType<ScreenFader>(true); }
  // Needs an existing fader, so call it after a FadeOut has made one.
  engine::UiImage* Cover() { return Fader()->_image.Get(); }
};

TEST_F(ScreenFaderTest, FadeOutWithZeroDurationCoversAtOnce) {
  ScreenFader::FadeOut(0);
  ScreenFader* fader = Fader();
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->gameObject().Name(), "[Singleton] ScreenFader");
  EXPECT_TRUE(fader->gameObject().Survives());
  EXPECT_EQ(Cover()->GetColor(), engine::Color::Black());
  Frames(5);
  EXPECT_FLOAT_EQ(ScreenFader::CoverAlpha(), 1.0f);
}

TEST_F(ScreenFaderTest, ReadingTheCoverNeitherMakesAFaderNorMistakesItsDirection) {
  // Tools read these every frame; reading must not make the service.
  EXPECT_FLOAT_EQ(ScreenFader::CoverAlpha(), 0.0f);
  EXPECT_FALSE(ScreenFader::Showing());
  EXPECT_EQ(Fader(), nullptr);
  // Covering from an uncovered screen shows at alpha 0 already.
  ScreenFader::FadeOut(1);
  EXPECT_TRUE(ScreenFader::Showing());
  EXPECT_FLOAT_EQ(ScreenFader::CoverAlpha(), 0.0f);
  // 70 frames outlast the one-second fade, so the cover is full before it is turned round.
  Frames(70);
  // Uncovering no longer shows, though the cover is still up.
  ScreenFader::FadeIn(1);
  EXPECT_FALSE(ScreenFader::Showing());
  EXPECT_FLOAT_EQ(ScreenFader::CoverAlpha(), 1.0f);
}

TEST_F(ScreenFaderTest, FadeInTakesItsDurationOnRealTimeThenSleeps) {
  ScreenFader::FadeOut(0);
  Frames(1);
  engine::Time::SetTimeScale(0);
  ScreenFader::FadeIn(1);
  Frames(30);
  EXPECT_NEAR(Cover()->Alpha(), 0.5f, 0.02f);
  EXPECT_TRUE(Fader()->gameObject().ActiveSelf());
  Frames(31);
  EXPECT_FLOAT_EQ(Cover()->Alpha(), 0.0f);
  // Going inactive is checked a frame after alpha has reached 0.
  Frames(1);
  EXPECT_FALSE(Fader()->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(ScreenFader::CoverAlpha(), 0.0f);
  // The next FadeOut wakes it, starting from the uncovered screen.
  ScreenFader::FadeOut(0.5f);
  EXPECT_TRUE(Fader()->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Cover()->Alpha(), 0.0f);
  // 15 frames are 0.25 s, half of the 0.5 s fade; the 20 after them carry it past the end.
  Frames(15);
  EXPECT_NEAR(Cover()->Alpha(), 0.5f, 0.04f);
  Frames(20);
  EXPECT_FLOAT_EQ(Cover()->Alpha(), 1.0f);
}

TEST_F(ScreenFaderTest, FadeOutGoesOnFromThePartlyVisibleCoverInTheNewColour) {
  ScreenFader::FadeOut(0);
  ScreenFader::FadeIn(1);
  Frames(30);
  // Kept as measured, since the checks below are relative to where the fade really stood.
  float partial = Cover()->Alpha();
  ASSERT_GT(partial, 0.4f);
  ASSERT_LT(partial, 0.6f);
  // The colour's own alpha is not used.
  ScreenFader::FadeOut(engine::Color{1, 0, 0, 0.1f}, 1);
  EXPECT_EQ(Cover()->GetColor(), (engine::Color{1, 0, 0, partial}));
  // The speed is the full range over the duration, not the remaining distance over it: 0.1 s of a
  // one-second fade adds 0.1, where spreading the remaining half would add only about 0.05.
  Frames(6);
  EXPECT_NEAR(Cover()->Alpha(), partial + 0.1f, 0.02f);
}

// Zero means opposite things in the two directions: FadeOut(0) covers at once, while FadeIn(0)
// leaves the cover up.
TEST_F(ScreenFaderTest, AFadeInWithoutDurationHoldsTheCover) {
  ScreenFader::FadeOut(0);
  ScreenFader::FadeIn(0);
  Frames(60);
  EXPECT_FLOAT_EQ(Cover()->Alpha(), 1.0f);
}

TEST_F(ScreenFaderTest, TheCoverDrawsAboveEveryCanvasAcrossTheScreen) {
  engine::ScreenCover game =
      engine::ScreenCover::Create("GameUi", engine::Color::White(), nullptr, 1000);
  ScreenFader::FadeOut(0);
  ScreenFlash* flash = ScreenFlash::Create(1);
  auto* faderCanvas = Fader()->gameObject().Get<engine::Canvas>();
  auto* flashCanvas = flash->gameObject().Get<engine::Canvas>();
  ASSERT_NE(faderCanvas, nullptr);
  ASSERT_NE(flashCanvas, nullptr);
  EXPECT_GT(faderCanvas->OverlayOrder(), flashCanvas->OverlayOrder());
  EXPECT_GT(flashCanvas->OverlayOrder(), game.canvas->OverlayOrder());
  engine::DrawList list;
  faderCanvas->DrawOverlay(list);
  ASSERT_FALSE(list.Vertices().empty());
  // Both corners start at a real vertex. Starting from zero would let a cover that begins further
  // in pass the check of the lower corner.
  engine::Vector2 lo = list.Vertices()[0].position, hi = lo;
  for (const auto& v : list.Vertices()) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    EXPECT_EQ(v.color, engine::Color::Black());
  }
  EXPECT_EQ(lo, (engine::Vector2{0, 0}));
  EXPECT_EQ(hi, (engine::Vector2{float(engine::Screen::Width()), float(engine::Screen::Height())}));
}

class ScreenFlashTest : public coretest::CoreTest {};

TEST_F(ScreenFlashTest, AFlashFadesOverItsDurationOnRealTimeAndGoes) {
  engine::Time::SetTimeScale(0);
  ScreenFlash* flash = ScreenFlash::Create(engine::Color{1, 1, 0, 0.8f}, 0.5f);
  ASSERT_NE(flash, nullptr);
  // The Ref turns false when the flash is destroyed, which the raw pointers cannot show; they must
  // not be read after that.
  engine::Ref<ScreenFlash> ref(flash);
  engine::UiImage* cover = flash->_image.Get();
  EXPECT_EQ(cover->GetColor(), (engine::Color{1, 1, 0, 0.8f}));
  // Alpha falls by elapsed time over duration, whatever it started from: 0.8 - 0.25 / 0.5 = 0.3,
  // where scaling the start value would give 0.4.
  Frames(15);
  EXPECT_NEAR(cover->Alpha(), 0.3f, 0.02f);
  Frames(15);
  EXPECT_FALSE(ref);
}

TEST_F(ScreenFlashTest, AnInvalidDurationIsLoggedAndOneSecondIsUsed) {
  engine::LogCapture log;
  ScreenFlash* flash = ScreenFlash::Create(-1);
  ASSERT_NE(flash, nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "Invalid duration -1 for ScreenFlash, using 1 instead");
  EXPECT_FLOAT_EQ(flash->Duration(), 1.0f);
  EXPECT_EQ(flash->_image->GetColor(), engine::Color::White());
  engine::Ref<ScreenFlash> ref(flash);
  // Half alpha after 30 frames shows that the replacement second drives the fade and is not just
  // reported by Duration().
  Frames(30);
  EXPECT_NEAR(flash->_image->Alpha(), 0.5f, 0.02f);
  Frames(31);
  EXPECT_FALSE(ref);
}

TEST_F(ScreenFlashTest, AFlashDoesNotSurviveASceneLoad) {
  // Five seconds is far longer than the one frame run below, so the flash can only have gone
  // because of the load.
  engine::Ref<ScreenFlash> ref(ScreenFlash::Create(5));
  EXPECT_FALSE(ref->gameObject().Survives());
  engine::SceneManager::LoadScene("CoreTestA");
  Frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
