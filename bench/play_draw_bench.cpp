// The real play scene drawn (SDL's offscreen driver, real GL ES; Mesa's llvmpipe here) as
// players meet it, at a phone's 1080 x 1920 unless --window says otherwise.
//
// 1. The bot plays the waves (a hand on the soap now and then) and every --every'th frame (3
//    unless told) is drawn and timed to the end of GL's work: per wave the drawn frame's median,
//    p99 and worst, the world layer's draw calls (goal: p99 at most 8, at most 12), and the frames
//    after the wave's first second that took more than twice the wave's median (goal: none; a
//    program built on its first use would show here).
// 2. Once a second of that play, the same frame is drawn with the purrkin program and with plain
//    sprites in turn, four rounds alternating which goes first, and the ratio taken per round
//    (goal: median at most 1.3 in every state: fresh drops, steady, muddy, glowing).
// 3. Three held loads, whole frames drawn (game and drawing, to the end of GL's work), side by
//    side with the same frames where the purrkins are drawn as plain sprites (the floor): a wave
//    9 pile of 30, the busiest (30 stinky, both detergents, the soap held, stirring), 30 glowing.
//    Goal: at least 60 frames a second in each.
//
// play_draw_bench [--window WxH] [--waves A-B] [--every N] [--held-only]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/art/shaders.h"
#include "engine/app/sdl_platform.h"
#include "engine/base/settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer_router.h"
#include "gameplay/game_controller.h"
#include "gameplay/purrkin.h"
#include "goal.h"
#include "play_measure.h"

namespace {

using bench::Percentile;

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

// The purrkin parts now in the world; drawn as plain sprites or with their own program.
class PurrkinLook {
 public:
  PurrkinLook() {
    for (engine::SpriteRenderer* r :
         engine::World::Current().FindObjectsOfType<engine::SpriteRenderer>())
      if (r->ShaderName() == content::kPurrkinShader) _parts.push_back(r);
  }
  void Plain(bool plain) {
    for (engine::SpriteRenderer* r : _parts) r->SetShader(plain ? "" : content::kPurrkinShader);
  }
  size_t Count() const { return _parts.size(); }

 private:
  std::vector<engine::SpriteRenderer*> _parts;
};

// The renderer alone, to the end of GL's work.
// Milliseconds to the end of GL's work; with cpuMs, also the CPU time the whole process spent
// on it (the software rasteriser's threads too), which other load on the machine does not add to.
double DrawOnce(engine::Renderer& renderer, double* cpuMs = nullptr) {
  auto start = std::chrono::steady_clock::now();
  double cpu = bench::ProcessCpuUs();
  renderer.Render();
  renderer.Finish();
  if (cpuMs) *cpuMs = (bench::ProcessCpuUs() - cpu) / 1000;
  return Ms(start);
}

// Four rounds of the frame drawn both ways, which goes first alternating; a ratio per round.
void Ratios(engine::Renderer& renderer, std::vector<double>& out) {
  PurrkinLook look;
  if (look.Count() == 0) return;
  for (int round = 0; round < 4; ++round) {
    double shaded, plain;
    if (round % 2 == 0) {
      look.Plain(false);
      shaded = DrawOnce(renderer);
      look.Plain(true);
      plain = DrawOnce(renderer);
    } else {
      look.Plain(true);
      plain = DrawOnce(renderer);
      look.Plain(false);
      shaded = DrawOnce(renderer);
    }
    out.push_back(shaded / std::max(1e-6, plain));
  }
  look.Plain(false);
}

struct WaveFigures {
  std::vector<double> ms, cpu, calls;
  // (ms, seconds into the wave), and the same in CPU milliseconds
  std::vector<std::pair<double, double>> afterFirstSecond, cpuAfterFirstSecond;
};

// How many frames took over twice the median, and the worst one (ms, seconds into the wave).
std::pair<int, std::pair<double, double>> Spikes(
    const std::vector<std::pair<double, double>>& frames, double median) {
  int over = 0;
  std::pair<double, double> worst{0, 0};
  for (const auto& f : frames) {
    if (f.first > 2 * median) ++over;
    worst = std::max(worst, f);
  }
  return {over, worst};
}

void RunBot(app::RealGameDriver& driver, engine::Renderer& renderer, int first, int last,
            int every) {
  engine::World& world = engine::World::Current();
  // The frames run the game only; the bench draws the ones it measures itself.
  world.RemoveSystem(&renderer);
  bench::FrameMeter meter;
  bench::BotPlay play(driver, first, last);
  std::vector<WaveFigures> waves(10);
  std::map<std::string, std::vector<double>> ratios;
  bench::FrameCost cost;
  int frame = 0, wave = -1;
  double waveStart = 0;
  while (play.Frame(meter, cost)) {
    ++frame;
    if (!purrkin::GameController::Instance) continue;
    bench::PlayTags tags = bench::TagsNow();
    if (tags.wave < 0 || tags.wave > 9) continue;
    double now = engine::Time::GameTimeDouble();
    if (tags.wave != wave) {
      wave = tags.wave;
      waveStart = now;
    }
    if (frame % every == 0) {
      double cpu = 0;
      double ms = DrawOnce(renderer, &cpu);
      WaveFigures& w = waves[static_cast<size_t>(tags.wave)];
      w.ms.push_back(ms);
      w.cpu.push_back(cpu);
      w.calls.push_back(renderer.WorldDrawCalls());
      if (now - waveStart > 1) {
        w.afterFirstSecond.emplace_back(ms, now - waveStart);
        w.cpuAfterFirstSecond.emplace_back(cpu, now - waveStart);
      }
    }
    if (frame % 60 == 0 && tags.landed >= 3) {
      const char* state = tags.fresh > 0      ? "fresh drops"
                          : tags.glowing >= 3 ? "glowing (3 or more)"
                          : tags.stinky > 0   ? "muddy (stinky)"
                                              : "steady";
      Ratios(renderer, ratios[state]);
    }
  }
  world.AddSystem(&renderer);

  std::printf("The bot's game drawn (every %d%s frame), ms to the end of GL's work\n", every,
              every == 1 ? "st" : "th");
  std::printf("%-8s %7s %7s %7s %7s %6s %6s %6s %9s %-22s %7s %8s %s\n", "wave", "frames", "p50",
              "p99", "max", "dc50", "dc99", "dcmax", "over 2x", "worst after 1 s", "cpu p50",
              "cpu 2x", "cpu worst after 1 s");
  bool callsWithin = true, spikesWithin = true, cpuSpikesWithin = true;
  double worstP99 = 0, worstMax = 0;
  int spikes = 0, cpuSpikes = 0;
  for (int i = first; i <= last; ++i) {
    const WaveFigures& w = waves[static_cast<size_t>(i)];
    if (w.ms.empty()) continue;
    double median = Percentile(w.ms, 0.5);
    auto [over, worst] = Spikes(w.afterFirstSecond, median);
    double dc99 = Percentile(w.calls, 0.99), dcMax = Percentile(w.calls, 1);
    callsWithin = callsWithin && dc99 <= 8 && dcMax <= 12;
    spikesWithin = spikesWithin && over == 0;
    worstP99 = std::max(worstP99, dc99);
    worstMax = std::max(worstMax, dcMax);
    spikes += over;
    // The same in the process's CPU time: a frame that spent twice the usual work (a program
    // built on its first use) shows here, a frame the machine's other load held up does not.
    double cpuMedian = Percentile(w.cpu, 0.5);
    auto [cpuOver, cpuWorst] = Spikes(w.cpuAfterFirstSecond, cpuMedian);
    cpuSpikes += cpuOver;
    cpuSpikesWithin = cpuSpikesWithin && cpuOver == 0;
    char worstText[64];
    std::snprintf(worstText, sizeof worstText, "%.2f ms at %.1f s", worst.first, worst.second);
    std::printf(
        "%-8d %7zu %7.2f %7.2f %7.2f %6.0f %6.0f %6.0f %9d %-22s %7.2f %8d %.2f ms at %.1f s\n", i,
        w.ms.size(), median, Percentile(w.ms, 0.99), Percentile(w.ms, 1), Percentile(w.calls, 0.5),
        dc99, dcMax, over, worstText, cpuMedian, cpuOver, cpuWorst.first, cpuWorst.second);
  }
  std::printf("world draw calls p99 <= 8 and max <= 12 in every wave: %s\n",
              callsWithin ? "within" : "OVER");
  std::printf("no drawn frame over 2x its wave's median after the first second: %s\n",
              spikesWithin ? "within" : "OVER");
  bench::Goal("play_draw_bench world draw calls p99, worst wave", worstP99, 8, "");
  bench::Goal("play_draw_bench world draw calls max, worst wave", worstMax, 12, "");
  std::printf("no drawn frame over 2x its wave's median CPU time after the first second: %s\n",
              cpuSpikesWithin ? "within" : "OVER");
  bench::Goal("play_draw_bench drawn frames over 2x the median after 1 s", spikes, 0, "");
  bench::Goal("play_draw_bench drawn frames over 2x the median after 1 s (cpu time)", cpuSpikes, 0,
              "");
  std::printf("\nPurrkin program / plain sprites, the same frames, per round\n");
  for (const auto& [state, r] : ratios) {
    std::printf("  %-20s %5zu rounds: p10 %.2f median %.2f p90 %.2f\n", state.c_str(), r.size(),
                Percentile(r, 0.1), Percentile(r, 0.5), Percentile(r, 0.9));
    bench::Goal("play_draw_bench purrkin/plain, " + state, Percentile(r, 0.5), 1.3, "");
  }
}

// The held loads: whole frames, game and drawing.
struct Held {
  const char* name;
  std::function<void(app::RealGameDriver&, purrkin::GameController&)> setUp;
  bool stirring;
};

void RunHeld(app::RealGameDriver& driver, const Held& c, int frames) {
  driver.StartWave(9);
  for (int i = 0; i < 10; ++i) driver.Frame(bench::kFrame);
  auto* gc = purrkin::GameController::Instance.Get();
  gc->StopAllRoutines();
  engine::Vector2 centre = driver.WasherCenter();
  float angle = 0;
  auto frame = [&] {
    if (c.stirring) {
      angle -= 20 * bench::kFrame;
      driver.PointerMove(0, centre + engine::Vector2{std::cos(angle), std::sin(angle)} * 250,
                         false);
    }
    driver.Frame(bench::kFrame);
  };
  if (c.stirring) driver.PointerDown(0, centre + engine::Vector2{250, 0}, false);
  // One at a time, as the schedule drops them, until 30 are in.
  for (int i = 0; i < 60 * 60 && gc->Load().ActivePurrkinCount() < 30; ++i) {
    if (i % 30 == 0 && gc->Load().Purrkins().size() < 30) gc->Waves().SpawnPurrkin(1);
    frame();
  }
  for (int i = 0; i < 120; ++i) frame();
  c.setUp(driver, *gc);
  for (int i = 0; i < 60; ++i) frame();
  engine::Renderer* renderer = engine::Renderer::Active();
  std::vector<double> shaded, plain, shadedCpu, plainCpu, shadedProcess, plainProcess;
  int calls = 0;
  for (int round = 0; round < frames; ++round) {
    // Both looks in every round, so the machine's drift falls on both alike.
    for (int look = 0; look < 2; ++look) {
      bool asPlain = (look == 0) == (round % 2 == 0);
      PurrkinLook parts;
      parts.Plain(asPlain);
      auto start = std::chrono::steady_clock::now();
      double cpu = bench::ThreadCpuUs(), process = bench::ProcessCpuUs();
      frame();
      renderer->Finish();
      (asPlain ? plain : shaded).push_back(Ms(start));
      (asPlain ? plainCpu : shadedCpu).push_back((bench::ThreadCpuUs() - cpu) / 1000);
      (asPlain ? plainProcess : shadedProcess).push_back((bench::ProcessCpuUs() - process) / 1000);
      if (!asPlain) calls = renderer->WorldDrawCalls();
      parts.Plain(false);
    }
  }
  double fps = 1000 / Percentile(shaded, 0.5), floor = 1000 / Percentile(plain, 0.5);
  std::printf("%-52s %6.1f fps (p99 %.1f ms)  floor %6.1f fps  %d landed, %d draw calls\n", c.name,
              fps, Percentile(shaded, 0.99), floor, gc->Load().ActivePurrkinCount(), calls);
  double load[1] = {0};
  if (getloadavg(load, 1) < 1) load[0] = -1;
  std::printf("%-52s load average %.1f\n", "", load[0]);
  // CPU time a frame, medians: the game's thread, and the process with GL's worker threads; a
  // loaded machine stretches the wall time, not these.
  std::printf(
      "%-52s cpu %.2f ms, process cpu %.2f ms a frame;  floor cpu %.2f ms, process %.2f ms\n", "",
      Percentile(shadedCpu, 0.5), Percentile(shadedProcess, 0.5), Percentile(plainCpu, 0.5),
      Percentile(plainProcess, 0.5));
  bench::Goal(std::string("play_draw_bench fps, ") + c.name, fps, 60, "", bench::Better::Higher);
}

void HoldSoap(app::RealGameDriver& driver) {
  engine::Vector2 at;
  std::string error;
  if (driver.ObjectCenter("SoapDispenser", at, error)) driver.PointerDown(2, at, true);
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1080, height = 1920, first = 0, last = 9, every = 3;
  bool bot = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--window" && i + 1 < argc) {
      std::sscanf(argv[++i], "%dx%d", &width, &height);
    } else if (a == "--waves" && i + 1 < argc) {
      std::string r = argv[++i];
      size_t dash = r.find('-');
      first = std::atoi(r.substr(0, dash).c_str());
      last = dash == std::string::npos ? first : std::atoi(r.substr(dash + 1).c_str());
    } else if (a == "--every" && i + 1 < argc) {
      every = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--held-only") {
      bot = false;
    } else {
      std::fprintf(stderr,
                   "usage: play_draw_bench [--window WxH] [--waves A-B] [--every N] "
                   "[--held-only]\n");
      return 2;
    }
  }
  first = std::clamp(first, 0, 9);
  last = std::clamp(last, first, 9);
  engine::Settings::SetCurrent(std::filesystem::path{});
  app::Game game({.headless = true, .mute = true});
  // Its sound would be the sound card thread's, not the frame's.
  bench::SetMixInFrame(false);
  engine::SdlPlatform platform;
  engine::WindowOptions window;
  window.width = width;
  window.height = height;
  window.offscreen = true;
  window.vsync = false;
  if (!platform.Open(window)) {
    std::fprintf(stderr, "%s\n", platform.Error().c_str());
    return engine::kExitNoDisplay;
  }
  app::RealGameDriver driver(game, &platform);
  driver.Seed(17);
  engine::Renderer* renderer = engine::Renderer::Active();
  std::printf("GL %s, %d x %d\n\n", renderer->GlVersion().c_str(), width, height);
  {
    engine::World::CurrentScope scope(game.App().world());
    if (bot) RunBot(driver, *renderer, first, last, every);
  }

  std::printf("\nHeld loads, whole frames at %d x %d (goal: 60 fps or more)\n", width, height);
  const Held held[] = {
      {"wave 9, 30 landed, stirring", [](app::RealGameDriver&, purrkin::GameController&) {}, true},
      {"busiest: 30 stinky, both detergents, soap, stirring",
       [](app::RealGameDriver& d, purrkin::GameController& gc) {
         for (purrkin::Purrkin* p : gc.Load().Purrkins()) {
           p->DirtLevels = 2;
           p->DistanceTravelled = 0;
         }
         engine::PointerRouter::ClickButton("Detergent1Button");
         engine::PointerRouter::ClickButton("Detergent2Button");
         HoldSoap(d);
       },
       true},
      {"30 glowing (clean), idle",
       [](app::RealGameDriver&, purrkin::GameController& gc) {
         for (purrkin::Purrkin* p : gc.Load().Purrkins())
           p->DistanceTravelled = p->DirtLevels * gc.PurrkinCleanDistance;
       },
       false},
  };
  for (const Held& h : held) {
    engine::World::CurrentScope scope(game.App().world());
    RunHeld(driver, h, 120);
  }
  return 0;
}
