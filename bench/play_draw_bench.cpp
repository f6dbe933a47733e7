// The real play scene drawn (SDL's offscreen driver, real GL ES) with the washer full: 30 landed
// purrkins at 576 x 1024. Prints the world layer's draw calls (goal: at most 8) and what filling
// the frame costs with the purrkin shaders against the same frame with plain sprite shaders,
// the two drawn in turn in one run (goal: within 1.3x). Each round draws both, the order swapping
// from round to round so neither always runs warm; the ratio is taken per round, so the machine's
// drift between rounds (other processes, a software GL sharing the cores) cancels out.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "app/game_driver.h"
#include "content/art/shaders.h"
#include "engine/app/sdl_platform.h"
#include "engine/base/settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "gameplay/game_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRounds = 300;

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main() {
  engine::Settings::SetCurrent(std::filesystem::path{});
  app::Game game({.headless = true, .mute = true});
  engine::SdlPlatform platform;
  engine::WindowOptions window;
  // Fill cost grows with the pixels, so the size is fixed rather than left to the display.
  window.width = 576;
  window.height = 1024;
  window.offscreen = true;
  window.vsync = false;
  if (!platform.Open(window)) {
    std::fprintf(stderr, "%s\n", platform.Error().c_str());
    return engine::kExitNoDisplay;
  }
  app::RealGameDriver driver(game, &platform);
  driver.Seed(17);
  driver.StartWave(9);
  for (int i = 0; i < 10; ++i) driver.Frame(kFrame);
  auto* gc = purrkin::GameController::Instance.Get();
  gc->StopAllRoutines();
  gc->SpawnPurrkinsToCount(30);
  for (int i = 0; i < 60 * 60 && gc->ActivePurrkinCount() < 30; ++i) driver.Frame(kFrame);
  for (int i = 0; i < 120; ++i) driver.Frame(kFrame);

  engine::Renderer* renderer = engine::Renderer::Active();
  std::printf("GL %s\n", renderer->GlVersion().c_str());
  std::printf("landed %d, world draw calls %d (goal <= 8): %s, all draw calls %d, world quads %d\n",
              gc->ActivePurrkinCount(), renderer->WorldDrawCalls(),
              renderer->WorldDrawCalls() <= 8 ? "within" : "OVER", renderer->DrawCalls(),
              renderer->WorldQuads());

  // The same frame, drawn by the renderer alone, with the purrkin shaders and with plain ones.
  std::vector<std::pair<engine::SpriteRenderer*, std::string>> purrkinParts;
  for (engine::SpriteRenderer* r :
       engine::World::Current().FindObjectsOfType<engine::SpriteRenderer>())
    if (r->ShaderName() == content::kPurrkinShader) purrkinParts.emplace_back(r, r->ShaderName());
  std::vector<double> shaded, plain;
  auto draw = [&] {
    auto start = std::chrono::steady_clock::now();
    renderer->Render();
    renderer->Finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  auto drawShaded = [&] {
    for (auto& [r, name] : purrkinParts) r->SetShader(name);
    return draw();
  };
  auto drawPlain = [&] {
    for (auto& [r, name] : purrkinParts) r->SetShader("");
    return draw();
  };
  // One unmeasured frame each, so both sets of programs are compiled and their buffers sized.
  drawShaded();
  drawPlain();
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    double s, p;
    if (round % 2 == 0) {
      s = drawShaded();
      p = drawPlain();
    } else {
      p = drawPlain();
      s = drawShaded();
    }
    shaded.push_back(s);
    plain.push_back(p);
    ratios.push_back(s / p);
  }
  for (auto& [r, name] : purrkinParts) r->SetShader(name);
  double ratio = Percentile(ratios, 0.5);
  std::printf(
      "fill %dx%d, %zu purrkin sprites, %d rounds: purrkin shaders p50 %.2f ms p99 %.2f ms, plain "
      "p50 %.2f ms p99 %.2f ms\n",
      window.width, window.height, purrkinParts.size(), kRounds, Percentile(shaded, 0.5),
      Percentile(shaded, 0.99), Percentile(plain, 0.5), Percentile(plain, 0.99));
  std::printf(
      "ratio per round min %.2f p10 %.2f median %.2f p90 %.2f max %.2f (goal: median <= 1.3): %s\n",
      Percentile(ratios, 0), Percentile(ratios, 0.1), ratio, Percentile(ratios, 0.9),
      Percentile(ratios, 1), ratio <= 1.3 ? "within" : "OVER");
  return 0;
}
