// Every frame of the real play scene ("MainScene", built by the game's own scene builder),
// headless, as players meet it: the built-in bot plays the waves (a hand on the soap now and
// then), and each frame is measured in wall time, the thread's CPU time and, under callgrind,
// instructions (see play_measure.h). Per wave it prints the frame's median, p99 and worst, how
// the whole frame compares with the Box2D step inside it, and the world layer's draw calls as
// the batcher makes them (the renderer draws one call a batch); then the same for the frames
// that showed each of the costly sights (stinky purrkins under detergent 2, fresh drops, a
// glowing pile, the soap held, a lesson).
//
// Then three held loads: wave 0 with 10 landed being stirred, wave 9 with the washer full (30)
// stirred and left alone. Goals: wave 0 stirred p99 at most 1 ms and p99/p50 at most 2 (in
// instructions when counted), wave 9 idle frame at most 1.15x its Box2D step; world draw calls
// p99 at most 8 and at most 12 in every wave.
//
// The sound is mixed off the frame, as a player's sound card thread does (see SetMixInFrame);
// --mix-in-frame mixes it in the frame as headless runs do.
//
// play_frame_bench [--callgrind FILE] [--waves A-B] [--bot | --held [CASE]] [--frames N]
//                  [--mix-in-frame]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "gameplay/game_controller.h"
#include "goal.h"
#include "play_measure.h"

namespace {

using bench::FrameCost;
using bench::Percentile;

struct Series {
  std::vector<double> wall, cpu, box2d, instr, box2dInstr, calls;
  void Add(const FrameCost& c, int drawCalls) {
    wall.push_back(c.wallUs);
    cpu.push_back(c.cpuUs);
    box2d.push_back(c.box2dUs);
    instr.push_back(static_cast<double>(c.instructions));
    box2dInstr.push_back(static_cast<double>(c.box2dInstructions));
    calls.push_back(drawCalls);
  }
  bool Empty() const { return wall.empty(); }
};

double Sum(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}

// The frame over its Box2D step: in instructions when counted, else in wall time.
double FrameOverBox2d(const Series& s, bool counted) {
  if (counted) return Sum(s.instr) / std::max(1.0, Sum(s.box2dInstr));
  return Sum(s.wall) / std::max(1.0, Sum(s.box2d));
}

void PrintHeader(bool counted) {
  std::printf("%-34s %6s %7s %7s %7s %7s %7s %7s", "frames", "count", "wall50", "wall99", "cpu50",
              "cpu99", "cpumax", "p99/50");
  if (counted) std::printf(" %8s %8s %8s %7s", "Minstr50", "Minstr99", "Minstrmx", "i99/50");
  std::printf(" %9s %6s %6s %6s\n", "frm/box2d", "dc50", "dc99", "dcmax");
}

void PrintRow(const char* name, const Series& s, bool counted) {
  if (s.Empty()) {
    std::printf("%-34s %6d (none seen)\n", name, 0);
    return;
  }
  double c50 = Percentile(s.cpu, 0.5), c99 = Percentile(s.cpu, 0.99);
  std::printf("%-34s %6zu %7.0f %7.0f %7.0f %7.0f %7.0f %7.2f", name, s.wall.size(),
              Percentile(s.wall, 0.5), Percentile(s.wall, 0.99), c50, c99, Percentile(s.cpu, 1),
              c99 / std::max(1.0, c50));
  if (counted) {
    double i50 = Percentile(s.instr, 0.5), i99 = Percentile(s.instr, 0.99);
    std::printf(" %8.2f %8.2f %8.2f %7.2f", i50 / 1e6, i99 / 1e6, Percentile(s.instr, 1) / 1e6,
                i99 / std::max(1.0, i50));
  }
  std::printf(" %9.2f %6.0f %6.0f %6.0f\n", FrameOverBox2d(s, counted), Percentile(s.calls, 0.5),
              Percentile(s.calls, 0.99), Percentile(s.calls, 1));
}

int RunBot(const std::string& callgrind, int first, int last, bool mixInFrame) {
  app::Game game;
  bench::SetMixInFrame(mixInFrame);
  app::RealGameDriver driver(game, nullptr);
  driver.Seed(17);
  bench::FrameMeter meter(callgrind);
  bench::BotPlay play(driver, first, last);
  std::vector<Series> waves(10);
  struct Sight {
    const char* name;
    std::function<bool(const bench::PlayTags&)> shows;
    Series series{};
  };
  std::vector<Sight> sights = {
      {"stinky + detergent 2", [](const bench::PlayTags& t) { return t.stinky && t.detergent2; }},
      {"stinky, no boost", [](const bench::PlayTags& t) { return t.stinky && !t.detergent2; }},
      {"a fresh drop", [](const bench::PlayTags& t) { return t.fresh > 0; }},
      {"10 or more glowing", [](const bench::PlayTags& t) { return t.glowing >= 10; }},
      {"soap held", [](const bench::PlayTags& t) { return t.soap; }},
      {"a lesson showing", [](const bench::PlayTags& t) { return t.lesson; }},
      {"20 or more landed", [](const bench::PlayTags& t) { return t.landed >= 20; }},
  };
  FrameCost cost;
  int worstCalls = 0;
  bench::PlayTags worstCallsAt;
  while (play.Frame(meter, cost)) {
    if (!purrkin::GameController::Instance) continue;  // between waves' scenes, menus
    bench::PlayTags tags = bench::TagsNow();
    int calls = bench::WorldBatchesNow();
    if (tags.wave < 0 || tags.wave > 9) continue;
    waves[static_cast<size_t>(tags.wave)].Add(cost, calls);
    for (Sight& s : sights)
      if (s.shows(tags)) s.series.Add(cost, calls);
    if (calls > worstCalls) {
      worstCalls = calls;
      worstCallsAt = tags;
    }
  }
  bool counted = meter.CountsInstructions();
  std::printf("The bot's game, waves %d to %d (microseconds; dc: world draw calls)\n", first, last);
  PrintHeader(counted);
  bool callsWithin = true;
  double worstP99 = 0, worstMax = 0;
  for (int w = first; w <= last && w < 10; ++w) {
    const Series& s = waves[static_cast<size_t>(w)];
    std::string name = "wave " + std::to_string(w);
    PrintRow(name.c_str(), s, counted);
    if (s.Empty()) continue;
    worstP99 = std::max(worstP99, Percentile(s.calls, 0.99));
    worstMax = std::max(worstMax, Percentile(s.calls, 1));
    callsWithin = callsWithin && Percentile(s.calls, 0.99) <= 8 && Percentile(s.calls, 1) <= 12;
  }
  for (const Sight& s : sights) PrintRow(s.name, s.series, counted);
  std::printf(
      "most world draw calls %d (wave %d, %d landed, %d stinky, %d glowing, %d fresh%s%s%s)\n",
      worstCalls, worstCallsAt.wave, worstCallsAt.landed, worstCallsAt.stinky, worstCallsAt.glowing,
      worstCallsAt.fresh, worstCallsAt.detergent2 ? ", detergent 2" : "",
      worstCallsAt.soap ? ", soap" : "", worstCallsAt.lesson ? ", lesson" : "");
  std::printf("world draw calls p99 <= 8 and max <= 12 in every wave: %s\n",
              callsWithin ? "within" : "OVER");
  bench::Goal("play_frame_bench world draw calls p99, worst wave", worstP99, 8, "");
  bench::Goal("play_frame_bench world draw calls max, worst wave", worstMax, 12, "");
  std::printf("\n");
  return 0;
}

// The held loads: the wave's own schedule would overflow the washer, so the load is held at the
// case's count.
struct Held {
  const char* name;
  int wave;
  int landed;
  bool stirring;
};

constexpr float kStirRadius = 250;
constexpr float kStirSpeed = 5000;  // units a second, the scenario runner's `stir` default

void RunHeld(const Held& c, const std::string& callgrind, int frames, bool mixInFrame) {
  app::Game game;
  bench::SetMixInFrame(mixInFrame);
  app::RealGameDriver driver(game, nullptr);
  driver.Seed(17);
  driver.StartWave(c.wave);
  for (int i = 0; i < 10; ++i) driver.Frame(bench::kFrame);
  auto* gc = purrkin::GameController::Instance.Get();
  gc->StopAllRoutines();
  gc->SpawnPurrkinsToCount(c.landed);
  engine::Vector2 centre = driver.WasherCenter();
  float angle = 0;
  auto stir = [&] {
    if (!c.stirring) return;
    angle -= kStirSpeed / kStirRadius * bench::kFrame;
    driver.PointerMove(0, centre + engine::Vector2{std::cos(angle), std::sin(angle)} * kStirRadius,
                       false);
  };
  if (c.stirring) driver.PointerDown(0, centre + engine::Vector2{kStirRadius, 0}, false);
  for (int i = 0; i < 60 * 60 && gc->ActivePurrkinCount() < c.landed; ++i) {
    driver.Frame(bench::kFrame);
    stir();
  }
  // Settle: the last purrkin lands and the load starts turning.
  for (int i = 0; i < 180; ++i) {
    driver.Frame(bench::kFrame);
    stir();
  }
  bench::FrameMeter meter(callgrind);
  Series s;
  for (int i = 0; i < frames; ++i) {
    FrameCost cost = meter.Frame(driver);
    stir();
    s.Add(cost, bench::WorldBatchesNow());
  }
  bool counted = meter.CountsInstructions();
  PrintRow(c.name, s, counted);
  // Instructions decide where they were counted; CPU time otherwise.
  const std::vector<double>& spread = counted ? s.instr : s.cpu;
  double p50 = Percentile(spread, 0.5), p99 = Percentile(spread, 0.99);
  double ratio = FrameOverBox2d(s, counted);
  const char* in = counted ? " (instructions)" : " (cpu time)";
  if (c.stirring && c.wave == 0) {
    bench::Goal("play_frame_bench wave 0 stirred, frame p99 cpu", Percentile(s.cpu, 0.99), 1000,
                " us");
    bench::Goal(std::string("play_frame_bench wave 0 stirred, p99/p50") + in,
                p99 / std::max(1.0, p50), 2, "");
  }
  if (!c.stirring)
    bench::Goal(std::string("play_frame_bench wave 9 idle, frame/Box2D step") +
                    (counted ? " (instructions)" : " (wall time)"),
                ratio, 1.15, "");
}

}  // namespace

int main(int argc, char** argv) {
  std::string callgrind;
  int first = 0, last = 9, frames = 1800, only = -1;
  bool bot = true, held = true, mixInFrame = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--callgrind" && i + 1 < argc) {
      callgrind = argv[++i];
    } else if (a == "--waves" && i + 1 < argc) {
      std::string r = argv[++i];
      size_t dash = r.find('-');
      first = std::atoi(r.substr(0, dash).c_str());
      last = dash == std::string::npos ? first : std::atoi(r.substr(dash + 1).c_str());
    } else if (a == "--bot") {
      held = false;
    } else if (a == "--held") {
      bot = false;
      if (i + 1 < argc && argv[i + 1][0] != '-') only = std::atoi(argv[++i]);
    } else if (a == "--mix-in-frame") {
      mixInFrame = true;
    } else if (a == "--frames" && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: play_frame_bench [--callgrind FILE] [--waves A-B] [--bot | --held "
                   "[CASE]] [--frames N] [--mix-in-frame]\n");
      return 2;
    }
  }
  first = std::clamp(first, 0, 9);
  last = std::clamp(last, first, 9);
  if (bot) RunBot(callgrind, first, last, mixInFrame);
  if (held) {
    const Held cases[] = {
        {"held: wave 0, 10 landed, stirring", 0, 10, true},
        {"held: wave 9, 30 landed, stirring", 9, 30, true},
        {"held: wave 9, 30 landed, idle", 9, 30, false},
    };
    std::printf("Held loads\n");
    PrintHeader(!callgrind.empty());
    for (int i = 0; i < 3; ++i)
      if (only < 0 || only == i) RunHeld(cases[i], callgrind, frames, mixInFrame);
  }
  return 0;
}
