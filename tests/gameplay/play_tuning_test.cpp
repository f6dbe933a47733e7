// Whole waves played headless through the pointer router, the way a player would: these catch
// tuning that makes the game unplayable (a load that does not tumble, a wave that cannot be
// cleared, a washer that never overflows).

#include <cmath>
#include <iostream>

#include "engine/render/camera.h"
#include "gameplay/hanger.h"
#include "gameplay/play_session.h"
#include "play_scene_fixture.h"

using engine::PointerInput;
using engine::Vector2;
using purrkin::GameController;

class PlayTuningTest : public PlaySceneTest {
 protected:
  static constexpr int kStirFinger = 0;
  static constexpr int kTapFinger = 1;
  static constexpr float kStirRadius = 250;
  static constexpr float kStirSpeed = 5000;

  void Send(PointerInput::Type type, int id, Vector2 world) {
    engine::Input::QueuePointer({type, id, engine::Camera::Main()->WorldToScreen(world)});
  }

  // Finger 0 circles clockwise round the washer centre; finger 1 taps one clean purrkin or one
  // dry hanging purrkin every few frames.
  void PlayFrame(bool stir) {
    Vector2 c = gc->WasherCenter();
    if (stir) {
      _angle -= kStirSpeed / kStirRadius * kFrame;
      Vector2 at = c + Vector2{std::cos(_angle), std::sin(_angle)} * kStirRadius;
      Send(_stirring ? PointerInput::Type::Move : PointerInput::Type::Down, kStirFinger, at);
      _stirring = true;
    }
    if (_tapDown) {
      Send(PointerInput::Type::Up, kTapFinger, _tapAt);
      _tapDown = false;
    } else if (++_sinceTap >= 6) {
      _sinceTap = 0;
      if (FindTap(_tapAt)) {
        Send(PointerInput::Type::Down, kTapFinger, _tapAt);
        _tapDown = true;
      }
    }
    Frames(1);
  }

  bool FindTap(Vector2& at) {
    for (const auto& h : gc->Hanger->Purrkins) {
      if (h->Dirt() <= 0 && !h->Collecting()) {
        at = h->transform().Position().xy() + Vector2{0, -85};
        return true;
      }
    }
    if (gc->Hanger->AvailableSlots.empty()) return false;
    for (purrkin::Purrkin* p : gc->Purrkins) {
      if (p->Landed() && p->Dirt() <= 0) {
        at = p->Body()->Position();
        return true;
      }
    }
    return false;
  }

  // Mean speed of the landed purrkins' roots, units per second.
  float LoadSpeed() const {
    float sum = 0;
    int n = 0;
    for (purrkin::Purrkin* p : gc->Purrkins) {
      if (!p->Landed()) continue;
      sum += p->Body()->Velocity().Length();
      ++n;
    }
    return n ? sum / static_cast<float>(n) : 0;
  }

  float _angle = 0;
  bool _stirring = false;
  bool _tapDown = false;
  int _sinceTap = 0;
  Vector2 _tapAt;
};

TEST_F(PlayTuningTest, StirringTumblesTheLoadAndClearsTheFirstWave) {
  PastBanner();
  const float start = engine::Time::GameTime();
  // Let the ten purrkins drop in and settle, then compare the load at rest with the load stirred.
  Seconds(6);
  float idle = 0, stirred = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    idle += LoadSpeed() / 60;
  }
  float cleared = -1;
  for (int frame = 0; frame < 60 * 300; ++frame) {
    PlayFrame(true);
    if (frame >= 60 && frame < 120) stirred += LoadSpeed() / 60;
    if (purrkin::PlaySession::Current().Wave() == 1) {
      cleared = engine::Time::GameTime() - start;
      break;
    }
  }
  std::cout << "[tuning] wave 0: load speed idle " << idle << " u/s, stirred " << stirred
            << " u/s; cleared " << cleared << " s after the banner\n";
  EXPECT_GT(stirred, 3 * idle + 100) << "stirring must visibly tumble the load";
  ASSERT_GT(cleared, 0) << "wave 0 not cleared in 300 s of stirring and tapping";
  EXPECT_LT(cleared, gc->LevelDuration) << "a wave of ten should clear well within a level's time";
}

TEST_F(PlayTuningTest, IdleCrowdedWaveOverflows) {
  Load(7);  // 40 purrkins
  PastBanner();
  const float start = engine::Time::GameTime();
  float lost = -1;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    Frames(1);
    if (gc->LOSE) {
      lost = engine::Time::GameTime() - start;
      break;
    }
  }
  std::cout << "[tuning] wave 7 idle: lost " << lost << " s after the banner with "
            << gc->ActivePurrkinCount() << " landed\n";
  ASSERT_GT(lost, 0) << "an untouched crowded wave must overflow";
  EXPECT_GT(gc->ActivePurrkinCount(), gc->MaxPurrkins);
}

// Stirring harder pays: at every load a player meets, a faster stroke moves the purrkins more,
// from a slow hand's one turn a second to four, quicker than people keep up.
TEST_F(PlayTuningTest, FasterStirringMovesTheLoadMore) {
  const float speeds[] = {1500, 3000, 6000};  // units/s at 250 from the centre
  for (int load : {10, 20, 30}) {
    float previous = 0;
    for (float speed : speeds) {
      // Past the last wave only this test's purrkins come in; they start before its banner has
      // gone, so the washer is never empty and the game does not end.
      Load(10);
      // They drop in one after another and settle, as a wave brings them.
      for (int i = 0; i < load; ++i) {
        gc->SpawnPurrkin(1);
        Seconds(0.12f);
      }
      for (int frame = 0; frame < 60 * 10 && gc->ActivePurrkinCount() < load; ++frame) Frames(1);
      ASSERT_EQ(gc->ActivePurrkinCount(), load);
      PastBanner();
      Seconds(1);
      _stirring = false;
      auto stir = [&](float seconds) {
        Vector2 c = gc->WasherCenter();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
          _angle -= speed / kStirRadius * kFrame;
          Vector2 at = c + Vector2{std::cos(_angle), std::sin(_angle)} * kStirRadius;
          Send(_stirring ? PointerInput::Type::Move : PointerInput::Type::Down, kStirFinger, at);
          _stirring = true;
          Frames(1);
        }
      };
      stir(1.5f);  // the load gets going
      float before = 0;
      for (purrkin::Purrkin* p : gc->Purrkins) before += p->DistanceTravelled;
      const float seconds = 4;
      stir(seconds);
      float after = 0;
      for (purrkin::Purrkin* p : gc->Purrkins) after += p->DistanceTravelled;
      float rate = (after - before) / static_cast<float>(load) / seconds;
      std::cout << "[tuning] " << load << " landed, stirred at " << speed << " u/s: each travels "
                << rate << " u/s\n";
      EXPECT_GT(rate, previous) << load << " landed: stirring at " << speed
                                << " u/s moves the load no more than slower stirring";
      previous = rate;
      Send(PointerInput::Type::Up, kStirFinger, {});
      Frames(1);
    }
  }
}
