// Every frame of the real play scene ("MainScene", built by the game's own scene builder),
// headless, in the three loads that cost the most: a first wave of 10 landed purrkins being
// stirred, and a last wave with the washer full (30 landed) stirred and left alone. Prints the
// median and p99 of the whole frame and how the whole frame compares with the Box2D step it
// contains. Goal: p99 at most 1 ms, frame at most 1.2x its Box2D step.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/game.h"
#include "app/game_driver.h"
#include "engine/physics/detail/physics_world.h"
#include "gameplay/game_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
int gMeasuredFrames = 1800;  // 30 s of play; fewer on the command line
constexpr float kStirRadius = 250;
constexpr float kStirSpeed = 5000;  // units a second, the scenario runner's `stir` default

struct Case {
  const char* name;
  int wave;
  int landed;
  bool stirring;
};

struct Figures {
  std::vector<double> frame, box2d;  // microseconds, every measured frame
  double toi = 0;                    // of it in continuous collision, microseconds in all
  int steps = 0, swept = 0;          // Box2D steps, and those that swept for continuous collision
  int landed = 0;
  int contacts = 0;  // Box2D's contact pairs at the end
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

double Sum(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}

// Drags pointer 0 round the bowl as a stirring player does.
class Stirrer {
 public:
  explicit Stirrer(app::RealGameDriver& driver) : _driver(driver) {}
  void Start() {
    _centre = _driver.WasherCenter();
    _driver.PointerDown(0, _centre + engine::Vector2{kStirRadius, 0}, false);
  }
  void Move() {
    _angle -= kStirSpeed / kStirRadius * kFrame;
    _driver.PointerMove(
        0, _centre + engine::Vector2{std::cos(_angle), std::sin(_angle)} * kStirRadius, false);
  }

 private:
  app::RealGameDriver& _driver;
  engine::Vector2 _centre;
  float _angle = 0;
};

Figures Run(const Case& c) {
  app::Game game;
  app::RealGameDriver driver(game, nullptr);
  driver.Seed(17);
  driver.StartWave(c.wave);
  for (int i = 0; i < 10; ++i) driver.Frame(kFrame);
  auto* gc = purrkin::GameController::Instance.Get();
  // The wave's own schedule would overflow the washer; the load is held at the case's count.
  gc->StopAllRoutines();
  gc->SpawnPurrkinsToCount(c.landed);
  Stirrer stirrer(driver);
  if (c.stirring) stirrer.Start();
  for (int i = 0; i < 60 * 60 && gc->ActivePurrkinCount() < c.landed; ++i) {
    driver.Frame(kFrame);
    if (c.stirring) stirrer.Move();
  }
  // Settle: the last purrkin lands and the load starts turning.
  for (int i = 0; i < 180; ++i) {
    driver.Frame(kFrame);
    if (c.stirring) stirrer.Move();
  }
  Figures f;
  engine::PhysicsSystem& physics = engine::PhysicsSystem::Get();
  for (int i = 0; i < gMeasuredFrames; ++i) {
    uint64_t steps = physics.Steps();
    auto start = std::chrono::steady_clock::now();
    driver.Frame(kFrame);
    if (c.stirring) stirrer.Move();
    double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    f.frame.push_back(us);
    // Box2D times its own step; a frame holds none or one step at 60 frames a second.
    const b2Profile& profile = physics.Active().Native().GetProfile();
    double taken = static_cast<double>(physics.Steps() - steps);
    f.box2d.push_back(1000.0 * profile.step * taken);
    // Box2D leaves the last sweep's time in the profile when a step does not sweep.
    if (physics.Active().Native().GetContinuousPhysics()) {
      f.toi += 1000.0 * profile.solveTOI * taken;
      f.swept += static_cast<int>(taken);
    }
    f.steps += static_cast<int>(taken);
  }
  f.landed = gc->ActivePurrkinCount();
  f.contacts = physics.Active().Native().GetContactCount();
  return f;
}

}  // namespace

// play_frame_bench [CASE [FRAMES]]: one case only (0 to 2) and how many frames it measures, for
// a run under callgrind (--toggle-collect='engine::App::Frame*' counts the frames alone).
int main(int argc, char** argv) {
  int only = argc > 1 ? std::atoi(argv[1]) : -1;
  if (argc > 2) gMeasuredFrames = std::max(1, std::atoi(argv[2]));
  const Case cases[] = {
      {"wave 0, 10 landed, stirring", 0, 10, true},
      {"wave 9, 30 landed, stirring", 9, 30, true},
      {"wave 9, 30 landed, idle", 9, 30, false},
  };
  std::printf("%-30s %7s %9s %9s %9s %12s %6s %8s %9s %8s\n", "case", "landed", "p50 us", "p99 us",
              "max us", "frame/box2d", "toi %", "swept %", "contacts", "goal");
  for (int i = 0; i < 3; ++i) {
    if (only >= 0 && i != only) continue;
    const Case& c = cases[i];
    Figures f = Run(c);
    double p99 = Percentile(f.frame, 0.99);
    double ratio = Sum(f.frame) / std::max(1.0, Sum(f.box2d));
    std::printf("%-30s %7d %9.0f %9.0f %9.0f %12.2f %6.0f %8.0f %9d %8s\n", c.name, f.landed,
                Percentile(f.frame, 0.5), p99, Percentile(f.frame, 1.0), ratio,
                100.0 * f.toi / std::max(1.0, Sum(f.box2d)), 100.0 * f.swept / std::max(1, f.steps),
                f.contacts, p99 <= 1000 && ratio <= 1.2 ? "within" : "OVER");
  }
  return 0;
}
