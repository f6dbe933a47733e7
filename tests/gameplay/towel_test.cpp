#include "gameplay/towel.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_transform.h"
#include "play_scene_fixture.h"

using engine::Vector2;
using purrkin::HangingPurrkin;

class TowelTest : public PlaySceneTest {
 protected:
  // The banner's darkening takes presses while it shows.
  void SetUp() override {
    PlaySceneTest::SetUp();
    PastBanner();
  }
  HangingPurrkin* Hang(bool dry) {
    gc->Waves().SpawnPurrkin(1);
    Frames(1);
    if (!gc->Load().Purrkins().back()->HangPurrkin()) return nullptr;
    HangingPurrkin* h = gc->Hanger->Purrkins.back().Get();
    if (dry) h->StartTime -= gc->PurrkinDryTime;
    return h;
  }
  static Vector2 Middle(HangingPurrkin* h) {
    return h->gameObject().Get<engine::Collider2D>()->GetBounds().Center();
  }
  static void Send(engine::PointerInput::Type type, Vector2 world) {
    engine::Input::QueuePointer({type, 0, engine::Camera::Main()->WorldToScreen(world)});
  }
  // A press on the towel cloth beside the line, then a drag to each point, a frame apiece.
  void WipeFromTowel(std::initializer_list<Vector2> points) {
    engine::GameObject* towel = app.world().Find("Towel");
    ASSERT_NE(towel, nullptr);
    Vector2 cloth = towel->Children().at(0)->transform().Position().xy();
    Send(engine::PointerInput::Type::Down, cloth);
    Frames(1);
    for (Vector2 p : points) {
      Send(engine::PointerInput::Type::Move, p);
      Frames(1);
    }
  }
  void Lift() {
    Send(engine::PointerInput::Type::Up, {});
    Frames(1);
  }
};

// Two dry purrkins in one place: the towel takes the one hung first and, while it is still
// being collected, leaves the other; once the first has left the line it takes the other. The
// towel is driven alone here: a held pointer would also set off the line's own swipe test.
TEST_F(TowelTest, WipeTakesTheFirstHungDryPurrkin) {
  HangingPurrkin* first = Hang(true);
  HangingPurrkin* second = Hang(true);
  ASSERT_TRUE(first && second);
  second->transform().SetPosition(first->transform().Position() + engine::Vector3{0, 0, 1});
  Frames(2);
  auto* towel = app.world().FindObjectOfType<purrkin::Toweler>();
  ASSERT_NE(towel, nullptr);
  const engine::PointerEvent at{0, engine::Camera::Main()->WorldToScreen(Middle(first))};
  towel->OnPointerDown(at);
  EXPECT_TRUE(first->Collecting());
  EXPECT_FALSE(second->Collecting());
  towel->OnDrag(at);
  EXPECT_FALSE(second->Collecting()) << "the first match ends the search";
  Seconds(0.45f);
  towel->OnDrag(at);
  EXPECT_FALSE(second->Collecting()) << "the first is still on the line";
  Seconds(0.1f);
  towel->OnDrag(at);
  EXPECT_TRUE(second->Collecting());
}

TEST_F(TowelTest, WipeIgnoresWetPurrkinsAndALostGame) {
  struct Case {
    const char* name;
    bool dry, lost;
  };
  for (const Case& c : {Case{"wet", false, false}, Case{"lost", true, true}}) {
    SCOPED_TRACE(c.name);
    Load(0);
    PastBanner();
    HangingPurrkin* h = Hang(c.dry);
    ASSERT_NE(h, nullptr);
    gc->LOSE = c.lost;
    Frames(1);
    WipeFromTowel({Middle(h), Middle(h) + Vector2{10, 0}});
    EXPECT_FALSE(h->Collecting());
    Lift();
    gc->LOSE = false;
  }
}

// A press on a hanging purrkin, even at its peg, is its own tap; a press between the purrkins
// over the line starts a wipe, which collects a dry purrkin that it then drags across.
TEST_F(TowelTest, PressesOverTheLineReachPurrkinsFirstAndTheTowelElsewhere) {
  HangingPurrkin* h = Hang(true);
  ASSERT_NE(h, nullptr);
  Frames(1);
  Send(engine::PointerInput::Type::Down, h->transform().Position().xy());
  Frames(1);
  EXPECT_EQ(engine::PointerRouter::Current()->CaptureOf(0), &h->gameObject());
  EXPECT_TRUE(h->Collecting());
  Lift();

  Load(0);
  PastBanner();
  h = Hang(true);
  ASSERT_NE(h, nullptr);
  Frames(1);
  Vector2 gap = Middle(h) + Vector2{h->transform().Position().x < 320 ? 70.0f : -70.0f, 0};
  Send(engine::PointerInput::Type::Down, gap);
  Frames(1);
  EXPECT_EQ(engine::PointerRouter::Current()->CaptureOf(0), app.world().Find("Towel"));
  Send(engine::PointerInput::Type::Move, Middle(h));
  Frames(1);
  EXPECT_TRUE(h->Collecting());
  Lift();
}

// The hand shows only while a dry purrkin waits, stands over it, and slides from -Width / 2 to
// +Width / 2 once a second with the defaults.
TEST_F(TowelTest, SwipeHandSlidesOverTheDryPurrkin) {
  engine::GameObject* hint = app.world().Find("SwipeHint");
  ASSERT_NE(hint, nullptr);
  engine::GameObject* hand = hint->Children().at(0);
  auto* swiper = hand->Get<purrkin::Swiper>();
  ASSERT_NE(swiper, nullptr);
  HangingPurrkin* h = Hang(false);
  ASSERT_NE(h, nullptr);
  Frames(2);
  EXPECT_FALSE(hand->ActiveSelf()) << "nothing to swipe yet";
  h->StartTime -= gc->PurrkinDryTime;
  Frames(2);
  ASSERT_TRUE(hand->ActiveSelf());
  Vector2 below = h->transform().Position().xy() + hint->Get<purrkin::SwipeHint>()->offset;
  Vector2 over = engine::Camera::Main()->WorldToScreen(below);
  Vector2 shown = hint->Get<engine::UiTransform>()->ScreenRect().Center();
  EXPECT_NEAR(shown.x, over.x, 1);
  EXPECT_NEAR(shown.y, over.y, 1);
  float lowest = 1e9f, highest = -1e9f;
  for (int f = 0; f < 70; ++f) {
    Frames(1);
    float t = engine::Time::GameTime() * swiper->Rate;
    float x = hand->Get<engine::UiTransform>()->AnchoredPosition().x;
    ASSERT_NEAR(x, swiper->Width * (t - std::floor(t) - 0.5f), 1e-3f);
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_LT(lowest, -swiper->Width / 2 + 3);
  EXPECT_GT(highest, swiper->Width / 2 - 3);
  h->DoBasket();
  Frames(1);
  EXPECT_FALSE(hand->ActiveSelf()) << "a purrkin on its way to the basket needs no hint";
}
