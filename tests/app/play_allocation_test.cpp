// Steady play allocates nothing: every heap allocation of the process is counted while the real
// play scene runs, stirred and left alone, and while purrkins come out of the pool; headless and
// drawn (offscreen, real GL ES), where the world and the UI layer are drawn every frame too.

#include <box2d/b2_settings.h>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "app/game.h"
#include "app/game_driver.h"
#include "core/audio_manager.h"
#include "engine/app/sdl_platform.h"
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"
#include "gameplay/detergent.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/purrkin.h"
#include "gameplay/soap.h"
#include "tutorials/tap_dry_tutorial.h"
#include "tutorials/tutorial.h"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
// PW_ALLOC_TRACE=1 prints a backtrace of every counted allocation, to find where they come from.
const bool gTrace = std::getenv("PW_ALLOC_TRACE") != nullptr;

void Count() {
  if (!gCounting.load(std::memory_order_relaxed)) return;
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gTrace) {
    gCounting = false;  // backtrace may allocate on its first call
    void* frames[24];
    int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    static const char kEnd[] = "----\n";
    (void)!write(STDERR_FILENO, kEnd, sizeof kEnd - 1);
    gCounting = true;
  }
}

void* Allocate(std::size_t size) {
  Count();
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Count();
  std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
  std::size_t rounded = (std::max<std::size_t>(size, 1) + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Box2D takes its memory through this one function (its block allocator's chunks, the broad
// phase's tree and buffers), so a Box2D that grows in play is counted too; the library calls it
// through the dynamic linker, which finds this definition first.
void* b2Alloc_Default(int32 size) {
  Count();
  return std::malloc(static_cast<std::size_t>(std::max(size, 1)));
}

// Every form, so that each allocation and its release meet the same malloc and free.
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

long CountAllocations(const std::function<void()>& fn) {
  gAllocations = 0;
  gCounting = true;
  fn();
  gCounting = false;
  return gAllocations.load();
}

// Drawn or headless, by the test's parameter.
class PlayAllocationTest : public ::testing::TestWithParam<bool> {
 protected:
  app::Game game;
  std::unique_ptr<engine::SdlPlatform> platform = OpenPlatform();
  app::RealGameDriver driver{game, platform.get()};

  std::unique_ptr<engine::SdlPlatform> OpenPlatform() {
    if (!GetParam()) return nullptr;
    auto p = std::make_unique<engine::SdlPlatform>();
    engine::WindowOptions options;
    options.width = 288;
    options.height = 512;
    options.offscreen = true;
    options.vsync = false;
    if (!p->Open(options)) return nullptr;
    return p;
  }
  void SetUp() override {
    if (GetParam() && !platform)
      GTEST_SKIP() << "No GL ES 2.0 context through SDL's offscreen driver";
  }
  engine::Vector2 centre;
  float angle = 0;

  void Start(int wave, int landed) {
    // Made at boot in the game, before any scene: the sound cache is not part of play.
    Vantrel::AudioManager::Init();
    driver.Seed(3);
    driver.StartWave(wave);
    for (int i = 0; i < 10; ++i) driver.Frame(kFrame);
    auto* gc = purrkin::GameController::Instance.Get();
    ASSERT_NE(gc, nullptr);
    gc->StopAllRoutines();
    gc->SpawnPurrkinsToCount(landed);
    for (int i = 0; i < 60 * 30 && gc->ActivePurrkinCount() < landed; ++i) driver.Frame(kFrame);
    // Play that goes on as it is: a purrkin turning clean (a meow, a sparkle) is a moment of
    // its own, not what the counted frames measure.
    gc->PurrkinCleanDistance = 1e9f;
    centre = driver.WasherCenter();
  }
  void Stir(int frames) {
    for (int i = 0; i < frames; ++i) {
      angle -= 20 * kFrame;
      driver.PointerMove(0, centre + engine::Vector2{std::cos(angle), std::sin(angle)} * 250,
                         false);
      driver.Frame(kFrame);
    }
  }
};

TEST_P(PlayAllocationTest, StirringAndIdlePlayAllocateNothing) {
  Start(0, 10);
  driver.PointerDown(0, centre + engine::Vector2{250, 0}, false);
  // The first strokes warm every buffer up to its working size.
  Stir(300);
  EXPECT_EQ(CountAllocations([&] { Stir(300); }), 0);
  driver.PointerUp(0);
  for (int i = 0; i < 120; ++i) driver.Frame(kFrame);
  EXPECT_EQ(CountAllocations([&] {
              for (int i = 0; i < 300; ++i) driver.Frame(kFrame);
            }),
            0);
}

// A purrkin out of the pool falls in through the lid, turns solid at the bottom marker and goes
// back to the pool when it is hung, its hanging figure taken from the line's own pool, all on
// buffers, bodies and Box2D blocks made when the scene was built.
TEST_P(PlayAllocationTest, SpawnLandingAndReturnToPoolAllocateNothing) {
  // From the second wave on the line takes clean purrkins without a tutorial first.
  Start(1, 3);
  auto* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  for (int i = 0; i < 120; ++i) driver.Frame(kFrame);
  const int pool = gc->PoolSize();
  ASSERT_GT(pool, 0);
  // Purrkins come out in turn, land and are hung again; the line holds seven.
  for (int round = 0; round < 6; ++round) {
    purrkin::Purrkin* spawned = nullptr;
    EXPECT_EQ(CountAllocations([&] {
                gc->SpawnPurrkin(1);
                spawned = gc->Purrkins.back();
              }),
              0)
        << "spawn " << round;
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(CountAllocations([&] {
                for (int i = 0; i < 240 && !spawned->Landed(); ++i) driver.Frame(kFrame);
              }),
              0)
        << "landing " << round;
    ASSERT_TRUE(spawned->Landed()) << round;
    spawned->DistanceTravelled = spawned->DirtLevels * gc->PurrkinCleanDistance;
    bool hung = false;
    EXPECT_EQ(CountAllocations([&] { hung = spawned->HangPurrkin(); }), 0) << "return " << round;
    ASSERT_TRUE(hung) << round;
    EXPECT_EQ(gc->PoolSize(), pool);
    // The purrkin on the line starts, blinks and drips; the line empties itself as the dry ones
    // fall off. The wave's first hang also ends its lesson, which fades out on tweens of its
    // own, so that round's frames are not counted.
    long onLine = CountAllocations([&] {
      for (int i = 0; i < 60; ++i) driver.Frame(kFrame);
    });
    if (round > 0) {
      EXPECT_EQ(onLine, 0) << "on the line " << round;
    }
  }
}

// A tap goes through the pointer router like a finger's: on the water it stirs, on a clean
// purrkin it hangs it (a wave without lessons, so nothing else starts with the hang).
TEST_P(PlayAllocationTest, TapsAllocateNothing) {
  Start(3, 4);
  auto* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  for (int i = 0; i < 120; ++i) driver.Frame(kFrame);
  auto tap = [&](engine::Vector2 at) {
    driver.PointerDown(3, at, false);
    driver.Frame(kFrame);
    driver.PointerUp(3);
    driver.Frame(kFrame);
  };
  // The first press anywhere makes the router's slot for a finger.
  tap(centre);
  EXPECT_EQ(CountAllocations([&] { tap(centre); }), 0) << "a tap on the water";
  for (int round = 0; round < 3; ++round) {
    purrkin::Purrkin* p = gc->Purrkins.front();
    p->DistanceTravelled = p->DirtLevels * gc->PurrkinCleanDistance;
    for (int i = 0; i < 30; ++i) driver.Frame(kFrame);
    size_t hanging = gc->Hanger->Purrkins.size();
    engine::Vector2 at = p->transform().Position().xy();
    long allocations = CountAllocations([&] { tap(at); });
    // Drawn, the first purrkin on the line makes Mesa's software rasteriser build code inside
    // the draw call (LLVM's own allocations, about a hundred), which drawing every program once
    // at the start does not cover; the game's own path is counted from the second on.
    if (round > 0 || !GetParam()) {
      EXPECT_EQ(allocations, 0) << "a tap that hangs, " << round;
    }
    EXPECT_EQ(gc->Hanger->Purrkins.size(), hanging + 1) << round;
  }
}

// A hand on the soap pours a sud every fifth of a second; each goes back to the dispenser after
// its time in the bowl and is poured again, so a long press builds nothing once the first
// suds are made.
TEST_P(PlayAllocationTest, SoapSudsAllocateNothing) {
  Start(3, 4);
  engine::Vector2 soap;
  std::string error;
  ASSERT_TRUE(driver.ObjectCenter("SoapDispenser", soap, error)) << error;
  auto* dispenser = engine::World::Current().FindObjectOfType<purrkin::SoapDispenser>();
  ASSERT_NE(dispenser, nullptr);
  driver.PointerDown(2, soap, true);
  // Twice as long as a sud lives: the next ones come back from the bowl, and Box2D's contact
  // blocks have grown to what a bowl full of suds needs.
  for (int i = 0; i < 60 * 12; ++i) driver.Frame(kFrame);
  ASSERT_GT(dispenser->SpareSuds() + 0u, 0u) << "no sud came back to the dispenser";
  EXPECT_EQ(CountAllocations([&] {
              for (int i = 0; i < 60 * 4; ++i) driver.Frame(kFrame);
            }),
            0);
  driver.PointerUp(2);
}

// A stream of detergent blobs floats in the water, fades and goes back to the dispenser's pool;
// the fade is a tween whose actions fit in place, taken from the finished ones.
TEST_P(PlayAllocationTest, DetergentBlobsFadingAllocateNothing) {
  Start(3, 4);
  auto* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  ASSERT_FALSE(gc->GetDispensers().empty());
  purrkin::DetergentDispenser* dispenser = gc->GetDispensers()[0];
  for (int round = 0; round < 2; ++round) {
    dispenser->Dispense();
    // The stream is out after three seconds; the blobs live seven and fade for three more.
    for (int i = 0; i < 60 * 4; ++i) driver.Frame(kFrame);
    const size_t out = dispenser->DetergentPool.size();
    long allocations = CountAllocations([&] {
      for (int i = 0; i < 60 * 12; ++i) driver.Frame(kFrame);
    });
    EXPECT_GT(dispenser->DetergentPool.size(), out) << "no blob faded back, round " << round;
    // The first round sets the tweens' spares up.
    if (round > 0) {
      EXPECT_EQ(allocations, 0) << "blobs floating and fading";
    }
  }
}

// In wave 0 the washing lesson fades out once purrkins are clean and the tap lesson fades in,
// marks each clean purrkin with a ring every half second and keeps the rings on their
// purrkins while it shows.
TEST_P(PlayAllocationTest, LessonsAndTheirMarkersAllocateNothing) {
  Start(0, 3);
  auto* gc = purrkin::GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  ASSERT_EQ(purrkin::Tutorial::ShowingName(), "WashTutorial");
  for (purrkin::Purrkin* p : gc->Purrkins) p->DistanceTravelled = p->DirtLevels * 1e9f;
  // Turning clean (a meow each, the sparkles) is a moment of its own.
  driver.Frame(kFrame);
  auto* lesson = engine::World::Current().FindObjectOfType<purrkin::TapDryTutorial>();
  ASSERT_TRUE(lesson && lesson->Particles);
  long coming = CountAllocations([&] {
    for (int i = 0; i < 60 * 10 && purrkin::Tutorial::ShowingTutorial != lesson; ++i)
      driver.Frame(kFrame);
    // Its fade in and its first rings.
    for (int i = 0; i < 60 * 2; ++i) driver.Frame(kFrame);
  });
  // Drawn, the lesson's words are laid out the first time they show (their glyphs drawn into the
  // atlas at the screen's size, their mesh's room made): a first sight, as a program's first use
  // is; the fades, the release and the rings are counted headless.
  if (!GetParam()) {
    EXPECT_EQ(coming, 0) << "the washing lesson going, the tap lesson coming";
  }
  ASSERT_EQ(purrkin::Tutorial::ShowingName(), "TapDryTutorial");
  EXPECT_EQ(CountAllocations([&] {
              for (int i = 0; i < 60 * 3; ++i) driver.Frame(kFrame);
            }),
            0)
      << "the rings";
  EXPECT_EQ(purrkin::Tutorial::ShowingName(), "TapDryTutorial");
  EXPECT_TRUE(lesson->Particles->HasLiveParticles());
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndDrawn, PlayAllocationTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "Drawn" : "Headless";
                         });

}  // namespace
