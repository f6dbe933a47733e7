// One frame of a busy world at 1280 x 720 through SDL's offscreen driver (real GL ES on
// llvmpipe): 300 sprites over four sorting layers, two shaders, and 500 live particles.
// Every frame's wall time is recorded; the counters give the median, p99 and maximum, and the
// draw calls of the world layer (the goal is at most 8).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/goal.h"
#include "engine/app/app.h"
#include "engine/app/sdl_platform.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

ShaderDesc TintShader() {
  ShaderDesc d;
  d.name = "BenchTint";
  // Mixes the sprite's colour towards a_value0 by that value's alpha, then multiplies by the
  // sprite's own alpha, so the colour leaves premultiplied. An a_value0 alpha of 0 leaves the
  // colour as it was, and 0.5 lands halfway.
  d.vertexSource = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_value0;
uniform mat4 u_viewProj;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = vec4(mix(a_color.rgb, a_value0.rgb, a_value0.a) * a_color.a, a_color.a);
  gl_Position = u_viewProj * vec4(a_position, 0.0, 1.0);
}
)";
  d.fragmentSource = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_color; }
)";
  d.values.push_back({"_DirtColor", ShaderValueType::Vector4, 0, 0, {0, 0, 0, 0}});
  return d;
}

Image Page() {
  // At 256 a side, x and y run from 0 to 255 and fit a byte without wrapping; every pixel is
  // opaque.
  Image img(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = img.Pixel(x, y);
      p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 128, p[3] = 255;
    }
  return img;
}

// Makes 50 + 200 + 50 = 300 sprites and 5 x 100 = 500 particles. The sprites' places, turns and
// tint strengths come from rng, so adding or moving a draw changes every sprite after it.
void BuildScene(Random& rng) {
  auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
  cam->SetOrthographicSize(360);
  auto sprite = [](float u) {
    // u is the left edge of a tile a quarter of the page wide: 0.75 reaches 1.0, the page's right
    // edge. Each call makes a new Sprite, even for the same tile.
    auto s = std::make_shared<Sprite>();
    s->size = {48, 48};
    s->uvMin = {u, 0};
    s->uvMax = {u + 0.25f, 0.25f};
    return std::shared_ptr<const Sprite>(s);
  };
  struct Layer {
    int order, count;
    const char* shader;
  };
  // Order 2 is left free for the emitters below, so the particles sort between the tinted sprites
  // and the last 50.
  for (Layer layer : {Layer{0, 50, ""}, Layer{1, 200, "BenchTint"}, Layer{3, 50, ""}}) {
    for (int i = 0; i < layer.count; ++i) {
      auto* o = GameObject::Create("sprite");
      // The braces of Vector3 make the three draws run left to right; as plain function arguments
      // their order would be up to the compiler, and so would the scene.
      o->transform().SetPosition(
          Vector3{rng.Range(-600.0f, 600.0f), rng.Range(-330.0f, 330.0f), rng.Range(0.0f, 199.0f)});
      o->transform().SetLocalRotation(rng.Range(0.0f, 360.0f));
      auto* r = o->AddComponent<SpriteRenderer>();
      r->SetSprite(sprite(0.25f * static_cast<float>(i % 4)));
      r->SetSortingOrder(layer.order);
      r->SetShader(layer.shader);
      r->Values().SetColor("_DirtColor", {0.4f, 0.3f, 0.1f, rng.Value()});
    }
  }
  for (int e = 0; e < 5; ++e) {
    auto* o = GameObject::Create("emitter");
    o->transform().SetPosition(Vector3{-500.0f + 250.0f * static_cast<float>(e), 0, 10});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->SetSprite(sprite(0.5f));
    ps->SetSortingOrder(2);
    ps->SetSeed(static_cast<uint64_t>(e + 1));
    ParticleSystem::Settings& s = ps->Main();
    // Nothing is emitted over time, and no particle dies during the run: 301 frames of 1/60 s are
    // about 5 s against a lifetime of 1000 s. The count stays at what Emit gives.
    s.rateOverTime = 0;
    s.startLifetime = 1000;  // a steady 100 per emitter
    s.startSpeed = MinMax(5, 30);
    s.shape = EmitShape::Circle;
    s.shapeRadius = 100;
    s.endAlpha = 1;
    ps->Emit(100);
  }
}

void BM_RenderFrame(benchmark::State& state) {
  SdlPlatform platform;
  WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.offscreen = true;
  options.vsync = false;
  if (!platform.Open(options)) {
    state.SkipWithError(platform.Error().c_str());
    return;
  }
  std::vector<double> frames;
  int worldCalls = 0, allCalls = 0, quads = 0;
  {
    // App and renderer live in this inner block, so they are gone while the platform is still
    // open, on the early return too.
    App app;
    std::unique_ptr<Renderer> renderer = Renderer::Install(app.world());
    if (!renderer) {
      state.SkipWithError("no renderer");
      return;
    }
    Renderer::SetAtlasPages({Page()});
    Renderer::RegisterShader(TintShader());
    Random rng(42);
    BuildScene(rng);
    app.Frame(1.0f / 60.0f);  // uploads and shader builds happen here, outside the timing
    platform.Present();
    for (auto _ : state) {
      // The timed span takes in Finish and Present as well as the frame, so work put off until
      // then is counted.
      auto start = std::chrono::steady_clock::now();
      app.Frame(1.0f / 60.0f);
      renderer->Finish();
      platform.Present();
      frames.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      // Draw calls keep the worst frame's figure, while the quads are those of the last frame.
      worldCalls = std::max(worldCalls, renderer->WorldDrawCalls());
      allCalls = std::max(allCalls, renderer->DrawCalls());
      quads = renderer->WorldQuads();
    }
    renderer.reset();
  }
  std::sort(frames.begin(), frames.end());
  // Picks a frame by rank from the sorted times, without interpolating: of 300 frames, 0.5 gives
  // index 150 and 0.99 gives index 297. The min keeps q = 1 inside the vector. There must be at
  // least one frame, which holds because the failed set-ups return earlier.
  auto at = [&](double q) {
    return frames[std::min(frames.size() - 1, static_cast<size_t>(q * frames.size()))];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = frames.back();
  state.counters["over_16.7ms"] = static_cast<double>(
      std::count_if(frames.begin(), frames.end(), [](double f) { return f > 1000.0 / 60.0; }));
  state.counters["world_draw_calls"] = worldCalls;
  state.counters["draw_calls"] = allCalls;
  state.counters["world_quads"] = quads;
  bench::Record("busy world, world draw calls", worldCalls, 8, "");
}
// A fixed count keeps the library from calling the function again and again to find one, which
// would open the platform each time. With 300 frames the p99 is the third slowest.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

PW_BENCHMARK_MAIN();
