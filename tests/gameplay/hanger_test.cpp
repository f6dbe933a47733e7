#include "gameplay/hanger.h"

#include "engine/render/camera.h"
#include "play_scene_fixture.h"

using engine::Vector2;
using purrkin::HangingPurrkin;

class HangerTest : public PlaySceneTest {
 protected:
  purrkin::Hanger& line() { return *gc->Hanger; }
  HangingPurrkin* Hang() {
    gc->SpawnPurrkin(1);
    Frames(1);
    size_t before = line().Purrkins.size();
    if (!gc->Purrkins.back()->HangPurrkin()) return nullptr;
    return line().Purrkins.size() > before ? line().Purrkins.back() : nullptr;
  }
};

TEST_F(HangerTest, SlotsAreSpreadAcrossTheWidth) {
  float x = line().transform().Position().x;
  for (int k = 0; k < line().slotCount; ++k)
    EXPECT_NEAR(line().GetSlotX(k), x - line().width / 2 + k * line().width / 6, 0.01f);
}

TEST_F(HangerTest, FullLineShakesAndKeepsThePurrkin) {
  for (int i = 0; i < 7; ++i) ASSERT_NE(Hang(), nullptr);
  EXPECT_EQ(line().GetAvailableIndex(false), -1);
  gc->SpawnPurrkin(1);
  Frames(1);
  purrkin::Purrkin* eighth = gc->Purrkins.back();
  eighth->DistanceTravelled = gc->PurrkinCleanDistance;  // clean: only a clean one is hung
  eighth->OnPointerDown({-1, {}});
  EXPECT_EQ(gc->Purrkins.back(), eighth);
  EXPECT_EQ(line()._shakeStrength, 1);
  EXPECT_TRUE(gc->Scrubber->Stirring());
}

TEST_F(HangerTest, TwoShakesEndTogether) {
  line().Shake();
  Seconds(0.3f);
  line().Shake();
  Seconds(0.22f);
  EXPECT_EQ(line()._shakeStrength, 0);
}

TEST_F(HangerTest, BasketFreesTheSlotAfterHalfASecond) {
  HangingPurrkin* h = Hang();
  ASSERT_NE(h, nullptr);
  int slot = h->Slot;
  h->OnPointerDown({-1, {}});
  EXPECT_FALSE(h->Collecting()) << "a wet purrkin cannot be collected";
  h->StartTime -= gc->PurrkinDryTime;
  Frames(1);
  h->OnPointerDown({-1, {}});
  h->OnPointerDown({-1, {}});
  EXPECT_TRUE(h->Collecting());
  Seconds(0.45f);
  EXPECT_EQ(line().Purrkins.size(), 1u);
  Seconds(0.1f);
  EXPECT_TRUE(line().Purrkins.empty());
  EXPECT_EQ(line().AvailableSlots.back(), slot);
  engine::Ref<HangingPurrkin> ref(h);
  Seconds(1.5f);
  EXPECT_FALSE(ref);
}

TEST_F(HangerTest, HangingPurrkinDries) {
  HangingPurrkin* h = Hang();
  ASSERT_NE(h, nullptr);
  EXPECT_FLOAT_EQ(h->Dirt(), 1);
  Seconds(gc->PurrkinDryTime / 2);
  EXPECT_NEAR(h->Dirt(), 0.5f, 0.02f);
}

// A pointer that sweeps across a dry purrkin within one frame collects it; a wet purrkin, or a
// sweep by the finger that is stirring, does not.
TEST_F(HangerTest, SwipeAcrossADryPurrkinCollectsIt) {
  struct Case {
    const char* name;
    bool dry, stirring, collects;
  };
  const Case cases[] = {{"dry", true, false, true},
                        {"wet", false, false, false},
                        {"while stirring", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(0);
    HangingPurrkin* h = Hang();
    ASSERT_NE(h, nullptr);
    if (c.dry) h->StartTime -= gc->PurrkinDryTime;
    Frames(1);
    auto send = [](engine::PointerInput::Type type, Vector2 world) {
      engine::Input::QueuePointer({type, 0, engine::Camera::Main()->WorldToScreen(world)});
    };
    const engine::Bounds b = h->gameObject().Get<engine::Collider2D>()->GetBounds();
    const Vector2 left{b.min.x - 150, b.Center().y}, right{b.max.x + 150, b.Center().y};
    send(engine::PointerInput::Type::Down, c.stirring ? gc->WasherCenter() : left);
    Frames(1);
    ASSERT_EQ(gc->Scrubber->Stirring(), c.stirring);
    if (c.stirring) {
      send(engine::PointerInput::Type::Move, left);
      Frames(1);
    }
    send(engine::PointerInput::Type::Move, right);
    Frames(1);
    EXPECT_EQ(h->Collecting(), c.collects);
    send(engine::PointerInput::Type::Up, right);
    Frames(1);
  }
}
