#include "gameplay/hanger.h"

#include "play_scene_fixture.h"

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
