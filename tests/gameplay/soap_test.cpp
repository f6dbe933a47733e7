#include "gameplay/soap.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "play_scene_fixture.h"

using engine::Vector2;

class SoapTest : public PlaySceneTest {
 protected:
  // The banner's darkening takes presses while it shows.
  void SetUp() override {
    PlaySceneTest::SetUp();
    PastBanner();
  }
  purrkin::SoapDispenser& dispenser() {
    return *app.world().FindObjectOfType<purrkin::SoapDispenser>();
  }
  std::vector<purrkin::SoapSud*> Suds() {
    return app.world().FindObjectsOfType<purrkin::SoapSud>();
  }
  // Presses where a player would: the middle of the dispenser's touch area, through the router.
  void Press(engine::PointerInput::Type type) {
    Vector2 at = dispenser().gameObject().Get<engine::Collider2D>()->GetBounds().Center();
    engine::Input::QueuePointer({type, 0, engine::Camera::Main()->WorldToScreen(at)});
  }
  void Hold(int frames) {
    Press(engine::PointerInput::Type::Down);
    Frames(frames);
    Press(engine::PointerInput::Type::Up);
    Frames(1);
  }
};

TEST_F(SoapTest, HoldingOneSecondPoursFiveOrSixSuds) {
  Hold(60);
  size_t n = Suds().size();
  EXPECT_GE(n, 5u);
  EXPECT_LE(n, 6u);
  EXPECT_FALSE(dispenser()._active);
  Seconds(1);
  EXPECT_EQ(Suds().size(), n) << "a released dispenser pours nothing";
}

// The countdown stands still between presses: a second press pours only when the rest of the
// interval has run, however long the pause was.
TEST_F(SoapTest, CountdownPausesBetweenPresses) {
  Hold(6);
  ASSERT_EQ(Suds().size(), 1u) << "the first sud comes out in the first frame";
  Seconds(2);
  ASSERT_EQ(Suds().size(), 1u);
  Press(engine::PointerInput::Type::Down);
  Frames(5);
  EXPECT_EQ(Suds().size(), 1u) << "0.1 s of the interval was left over ";
  Frames(3);
  EXPECT_EQ(Suds().size(), 2u);
  Press(engine::PointerInput::Type::Up);
  Frames(1);
}

// A sud falls through the line and the lid, joins the washer when it meets the scrubber's touch
// surface, stays inside the bowl, and is gone after its lifetime: back at the dispenser.
TEST_F(SoapTest, SudJoinsTheWasherAndGoesAwayAfterItsLifetime) {
  Hold(1);
  ASSERT_EQ(Suds().size(), 1u);
  engine::Ref<purrkin::SoapSud> sud(Suds()[0]);
  EXPECT_NE(sud->gameObject().Layer(), engine::Layers::kDefault);
  const float lifetime = content::main_scene::kSudLifetime;
  Seconds(1.5f);
  ASSERT_TRUE(sud);
  EXPECT_EQ(sud->gameObject().Layer(), engine::Layers::kDefault);
  Vector2 offset = sud->transform().Position().xy() - gc->WasherCenter();
  EXPECT_LT(offset.Length(), gc->Washer->Radius);
  EXPECT_LT(offset.y, 0) << "it sank into the water instead of resting on the lid";
  Seconds(lifetime - 1.5f - 0.1f);
  EXPECT_EQ(Suds().size(), 1u);
  Seconds(0.2f);
  EXPECT_TRUE(Suds().empty());
  ASSERT_TRUE(sud) << "kept for the next pour";
  EXPECT_FALSE(sud->gameObject().ActiveSelf());
  EXPECT_EQ(dispenser().SpareSuds(), 1u);
}

// The next pour takes the sud back from the dispenser as the template makes it: at the nozzle, on
// its falling layer, with a whole lifetime; the spare is used up before a new one is made.
TEST_F(SoapTest, APouredAgainSudComesBackAsNew) {
  Hold(1);
  ASSERT_EQ(Suds().size(), 1u);
  engine::Ref<purrkin::SoapSud> sud(Suds()[0]);
  const int pouring = sud->gameObject().Layer();
  Seconds(content::main_scene::kSudLifetime + 0.2f);
  ASSERT_TRUE(sud);
  ASSERT_EQ(dispenser().SpareSuds(), 1u);
  // The rest of the first press's interval, then one pour.
  Hold(14);
  ASSERT_EQ(Suds().size(), 1u);
  EXPECT_EQ(Suds()[0], sud.Get());
  EXPECT_EQ(dispenser().SpareSuds(), 0u);
  EXPECT_EQ(sud->gameObject().Layer(), pouring);
  Vector2 nozzle = dispenser().transform().Position().xy();
  EXPECT_LT((sud->transform().Position().xy() - nozzle).Length(), 40.0f)
      << "it starts again from the nozzle";
  Seconds(content::main_scene::kSudLifetime - 0.3f);
  EXPECT_EQ(Suds().size(), 1u) << "a whole lifetime again";
  Seconds(0.4f);
  EXPECT_TRUE(Suds().empty());
}

TEST_F(SoapTest, SudAwayFromTheWasherKeepsFallingOnItsOwnLayer) {
  engine::GameObject* o = engine::Resources::Instantiate(content::kSoapSudTemplate);
  ASSERT_NE(o, nullptr);
  o->transform().SetPosition({-600, 1100, 0});
  int entering = o->Layer();
  engine::Ref<engine::GameObject> sud(o);
  Seconds(0.5f);
  EXPECT_EQ(o->Layer(), entering);
  EXPECT_LT(o->transform().Position().y, 1000);
  // Made without a dispenser, it lives its time and then goes for good.
  Seconds(content::main_scene::kSudLifetime - 0.5f - 0.1f);
  EXPECT_TRUE(sud);
  Seconds(0.2f);
  EXPECT_FALSE(sud);
}
