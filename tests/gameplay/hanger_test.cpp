#include "gameplay/hanger.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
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
    return line().Purrkins.size() > before ? line().Purrkins.back().Get() : nullptr;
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
  Seconds(1.5f);
  EXPECT_FALSE(h->OnLine()) << "back in the line's pool once its basket has gone";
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

// The basket waits beyond the edge of what the camera shows, slides in to the dry purrkin, takes
// it and slides out of view again with it, on every window shape. Whatever of the purrkin is
// still drawn once it has jumped lies inside the basket.
TEST_F(HangerTest, BasketComesFromOffScreenAndLeavesWithThePurrkin) {
  struct Shape {
    int width, height;
  };
  for (Shape shape :
       {Shape{576, 1024}, Shape{1024, 768}, Shape{390, 844}, Shape{1366, 768}, Shape{2000, 1000}}) {
    SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
    engine::Screen::Set(shape.width, shape.height, 96);
    Load(10);
    Frames(2);  // the letterboxer fits the camera to the window
    const engine::Camera* camera = engine::Camera::Main();
    const float left = camera->transform().Position().x - camera->HalfWidth();
    const float right = camera->transform().Position().x + camera->HalfWidth();
    auto outOfView = [&](const engine::SpriteRenderer* basket) {
      engine::Bounds b = basket->GetBounds();
      return b.max.x <= left || b.min.x >= right;
    };
    for (int i = 0; i < 4; ++i) {  // both sides, whichever the coin picks
      HangingPurrkin* h = Hang();
      ASSERT_NE(h, nullptr);
      Frames(1);
      engine::SpriteRenderer* basket = h->Basket;
      EXPECT_TRUE(outOfView(basket)) << "parked at " << basket->transform().Position().x;
      h->StartTime -= gc->PurrkinDryTime;
      Frames(1);
      h->DoBasket();
      Seconds(0.5f + HangingPurrkin::kJumpDownTime + 0.05f);
      // Short frames, so the last one seen before the basket goes is all but at its end point.
      bool wasOut = false;
      for (int frame = 0; frame < 2400 && h->OnLine(); ++frame) {
        const engine::Bounds box = basket->GetBounds();
        for (engine::SpriteRenderer* r :
             h->gameObject().GetAllInChildren<engine::SpriteRenderer>(false)) {
          if (r == basket || !r->Enabled() || r->Alpha() <= 0.01f) continue;
          engine::Vector3 at = r->transform().Position();
          EXPECT_TRUE(at.x >= box.min.x && at.x <= box.max.x && at.y >= box.min.y - 10 &&
                      at.y <= box.max.y + 10)
              << r->gameObject().Name() << " drawn at " << at.x << "," << at.y
              << " outside the basket on frame " << frame;
        }
        wasOut = outOfView(basket);
        app.Frame(kFrame / 20);
      }
      EXPECT_FALSE(h->OnLine()) << "back in the line's pool";
      EXPECT_FALSE(basket->gameObject().ActiveInHierarchy()) << "the basket went with it";
      EXPECT_TRUE(wasOut) << "left at " << basket->transform().Position().x;
    }
  }
  engine::Screen::Set(576, 1024, 96);
}

// The swipe test follows the primary pointer from frame to frame. A new press starts a new
// swipe where the finger went down, never from where the last finger was lifted.
TEST_F(HangerTest, ANewPressStartsItsSwipeWhereItWentDown) {
  HangingPurrkin* h = Hang();
  ASSERT_NE(h, nullptr);
  h->StartTime -= gc->PurrkinDryTime;
  Frames(1);
  auto send = [](engine::PointerInput::Type type, int id, Vector2 world) {
    engine::Input::QueuePointer({type, id, engine::Camera::Main()->WorldToScreen(world)});
  };
  const engine::Bounds b = h->gameObject().Get<engine::Collider2D>()->GetBounds();
  const Vector2 left{b.min.x - 150, b.Center().y}, right{b.max.x + 150, b.Center().y};
  // One finger taps left of the purrkin, another one later right of it.
  send(engine::PointerInput::Type::Down, 0, left);
  Frames(1);
  send(engine::PointerInput::Type::Up, 0, left);
  Frames(3);
  send(engine::PointerInput::Type::Down, 1, right);
  Frames(2);
  EXPECT_FALSE(h->Collecting());
  send(engine::PointerInput::Type::Up, 1, right);
  Frames(1);
  // A real swipe from there still collects it.
  send(engine::PointerInput::Type::Down, 1, right);
  Frames(1);
  send(engine::PointerInput::Type::Move, 1, left);
  Frames(1);
  EXPECT_TRUE(h->Collecting());
  send(engine::PointerInput::Type::Up, 1, left);
  Frames(1);
}

// A hanging purrkin back from the line's pool hangs as a fresh one does: wet, in the template's
// pose and looks (not faded into its basket, not dropped to where the basket took it), its
// basket parked and hidden, dripping, still on the line a while later, and it can be collected
// again. It is hung by a tap, as a player hangs one: taps are handled in the middle of a frame,
// after the frame's start, so its animator runs before anything on it has started again.
TEST_F(HangerTest, PurrkinFromTheLinesPoolHangsAsAFreshOne) {
  Load(10);  // past the last wave: only this test's purrkins are in play
  while (engine::Time::GameTime() < kBannerSeconds + 0.5f) Frames(1);
  const std::string path = content::HangingPurrkinTemplatePath(0);
  const int pooled = line().PooledCount(path);
  ASSERT_EQ(pooled, line().slotCount) << "made with the scene";
  purrkin::Purrkin* washed = nullptr;
  for (purrkin::Purrkin* p : gc->PurrkinPool)
    if (p->_hangTemplate == path) washed = p;
  ASSERT_NE(washed, nullptr);
  // This very purrkin out of the pool, clean, tapped: onto the line.
  auto hangByTap = [&]() -> HangingPurrkin* {
    std::vector<purrkin::Purrkin*> others;
    for (purrkin::Purrkin* q : gc->PurrkinPool)
      if (q != washed) others.push_back(q);
    gc->PurrkinPool = {washed};
    gc->SpawnPurrkin(1);
    gc->PurrkinPool = others;
    Frames(1);
    washed->DistanceTravelled = washed->DirtLevels * gc->PurrkinCleanDistance;
    size_t before = line().Purrkins.size();
    engine::Vector2 at = washed->transform().Position().xy();
    engine::Input::QueuePointer(
        {engine::PointerInput::Type::Down, 0, engine::Camera::Main()->WorldToScreen(at)});
    Frames(1);
    engine::Input::QueuePointer({engine::PointerInput::Type::Up, 0, {}});
    if (line().Purrkins.size() <= before) return nullptr;
    return line().Purrkins.back().Get();
  };
  struct Look {
    bool enabled;
    float alpha;
    engine::Vector3 at;
  };
  auto looks = [](HangingPurrkin* h) {
    std::vector<Look> all;
    for (engine::SpriteRenderer* r : h->_renderers)
      all.push_back({r->Enabled(), r->Alpha(), r->transform().LocalPosition()});
    return all;
  };
  auto collect = [&](HangingPurrkin* h) {
    h->StartTime -= gc->PurrkinDryTime;
    Frames(1);
    h->DoBasket();
    for (int frame = 0; frame < 600 && h->OnLine(); ++frame) Frames(1);
    ASSERT_FALSE(h->OnLine());
  };
  const float lineY = line().transform().Position().y;
  HangingPurrkin* h = hangByTap();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(line().PooledCount(path), pooled - 1);
  const std::vector<Look> fresh = looks(h);
  collect(h);
  EXPECT_EQ(line().PooledCount(path), pooled);

  HangingPurrkin* again = hangByTap();
  ASSERT_EQ(again, h) << "the one just collected waits on top of the pool";
  EXPECT_FLOAT_EQ(h->Dirt(), 1);
  EXPECT_FALSE(h->Collecting());
  ASSERT_NE(h->Basket, nullptr);
  EXPECT_EQ(h->Basket->gameObject().Parent(), &h->gameObject());
  EXPECT_NEAR(h->transform().Position().y, lineY, 2) << "on the line, not down in a basket";
  const std::vector<Look> now = looks(h);
  ASSERT_EQ(now.size(), fresh.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    SCOPED_TRACE(h->_renderers[i]->gameObject().Name());
    EXPECT_EQ(now[i].enabled, fresh[i].enabled);
    EXPECT_FLOAT_EQ(now[i].alpha, fresh[i].alpha);
    if (h->_renderers[i] == h->Basket) continue;  // parked off screen on either side
    // Mirrored or not, as a coin decides on each hang.
    EXPECT_NEAR(std::fabs(now[i].at.x), std::fabs(fresh[i].at.x), 0.01f);
    EXPECT_NEAR(now[i].at.y, fresh[i].at.y, 0.01f);
  }
  Frames(30);
  EXPECT_FALSE(h->Basket->Enabled()) << "parked out of view until it is called";
  EXPECT_TRUE(h->Drops->IsPlaying());
  EXPECT_NEAR(h->transform().Position().y, lineY, 2) << "hangs, does not jump down again";
  EXPECT_TRUE(h->OnLine());
  for (engine::SpriteRenderer* r : h->_renderers) {
    if (r == h->Basket) continue;
    EXPECT_FLOAT_EQ(r->Alpha(), 1) << r->gameObject().Name() << " is drawn";
  }
  collect(h);
}

// The detergent bottles stand clear of the hanging figures: none of the seven covers a cat, nor
// stands behind one where the figure hides it, however long they have hung and swung.
TEST_F(HangerTest, NoHangingFigureOverlapsADetergentDispenser) {
  for (int i = 0; i < 7; ++i) ASSERT_NE(Hang(), nullptr);
  std::vector<engine::Bounds> dispensers;
  for (const char* name : {"Dispenser1", "Dispenser2"}) {
    engine::GameObject* o = app.world().Find(name);
    ASSERT_NE(o, nullptr) << name;
    dispensers.push_back(o->Get<engine::SpriteRenderer>()->GetBounds());
  }
  auto overlap = [](const engine::Bounds& a, const engine::Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  for (int check = 0; check < 4; ++check) {
    Seconds(0.5f);
    for (const auto& h : line().Purrkins) {
      for (engine::SpriteRenderer* r : h->gameObject().GetAllInChildren<engine::SpriteRenderer>()) {
        if (!r->IsActiveAndEnabled() || !r->GetSprite()) continue;
        for (size_t d = 0; d < dispensers.size(); ++d)
          EXPECT_FALSE(overlap(r->GetBounds(), dispensers[d]))
              << r->gameObject().Name() << " of the purrkin in slot " << h->Slot
              << " overlaps dispenser " << d + 1 << ": its top at " << r->GetBounds().max.y
              << ", the dispenser's foot at " << dispensers[d].min.y;
      }
    }
  }
}
