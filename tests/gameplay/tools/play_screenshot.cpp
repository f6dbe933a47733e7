// Draws the real play scene offscreen and writes PNG pictures of it, to look at sizes, depth
// order and layout. Usage:
//   play_screenshot OUT_PREFIX [WAVE] [SECONDS] [stir|idle]
// writes OUT_PREFIX-banner.png (1.8 s in, the banner shown) and OUT_PREFIX-play.png (after
// SECONDS; finger 0 circling the bowl when "stir").

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/art/art_book.h"
#include "content/art/shaders.h"
#include "content/scenes/main_scene.h"
#include "content/sound/register.h"
#include "core/core_templates.h"
#include "engine/app/app.h"
#include "engine/app/sdl_platform.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/input.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/ui/pointer_router.h"
#include "gameplay/game_controller.h"
#include "gameplay/purrkin.h"

// Exit codes are 2 for a missing prefix, 1 when the platform, the renderer or a picture fails, and
// 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_PREFIX [WAVE] [SECONDS] [stir|idle]\n", argv[0]);
    return 2;
  }
  const std::string prefix = argv[1];
  // Text that is not a number reads as 0 here, so it selects wave 0.
  const int wave = argc > 2 ? std::atoi(argv[2]) : 0;
  const float seconds = argc > 3 ? static_cast<float>(std::atof(argv[3])) : 12;
  // With a fourth argument, only the exact word "stir" moves the finger; with none, stirring is
  // the default.
  const bool stir = argc > 4 ? std::string(argv[4]) == "stir" : true;

  engine::SdlPlatform platform;
  engine::WindowOptions window;
  window.offscreen = true;
  window.vsync = false;
  if (!platform.Open(window)) {
    std::fprintf(stderr, "%s\n", platform.Error().c_str());
    return 1;
  }
  content::ArtBook art = content::BuildArt();
  for (const engine::Sprite& sprite : art.Sprites())
    engine::Resources::Add<engine::Sprite>(sprite.name, std::make_shared<engine::Sprite>(sprite));
  content::RegisterSoundBank();
  Vantrel::RegisterCoreTemplates();
  content::RegisterMainScene();
  // A fixed seed repeats the same random sequence on each run, so pictures from two runs can be
  // compared.
  engine::Random::InitState(1);
  engine::Settings::SetCurrent({});

  int status = 0;
  {
    // The app and renderer live in this inner block so that both are gone before the platform
    // declared outside it.
    auto app = std::make_unique<engine::App>();
    engine::Physics::Install(app->world());
    engine::PointerRouter::Install(app->world());
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Install(app->world());
    if (!renderer) {
      std::fprintf(stderr, "no GL renderer\n");
      return 1;
    }
    engine::Renderer::SetAtlasPages(art.Pages());
    for (const engine::ShaderDesc& shader : content::ArtShaders()) engine::Renderer::RegisterShader(shader);

    // The index is static, so it can be set before the scene load that brings the controller in.
    purrkin::GameController::WaveIndex = wave;
    app->LoadScene("MainScene");
    const float frame = 1.0f / 60.0f;
    // A failed write only marks the exit status; the run goes on and the next picture is still
    // tried.
    auto shoot = [&](const std::string& name) {
      if (!engine::WritePng(prefix + "-" + name + ".png", renderer->CaptureFrame())) status = 1;
    };
    app->RunSeconds(1.8f, frame);
    shoot("banner");
    float angle = 0;
    bool down = false;
    const float stirFrom = 4;
    // SECONDS counts from the scene's start, so the loop resumes at the 1.8 s already run: the
    // default 12 leaves about 612 frames. At 1.8 or less no frame runs and both pictures show the
    // same moment.
    for (float t = 1.8f; t < seconds; t += frame) {
      auto* gc = purrkin::GameController::Instance.Get();
      if (stir && gc && t > stirFrom) {
        // 5000 units a second along a circle of radius 250 is 20 radians a second, a third of a
        // radian per frame.
        angle -= 5000.0f / 250.0f * frame;
        engine::Vector2 at = gc->WasherCenter() + engine::Vector2{std::cos(angle), std::sin(angle)} * 250.0f;
        // The first event is a Down and the later ones are Moves; no Up follows, so the last
        // picture has the finger still pressed.
        engine::Input::QueuePointer({down ? engine::PointerInput::Type::Move : engine::PointerInput::Type::Down,
                                     0, engine::Camera::Main()->WorldToScreen(at)});
        down = true;
      }
      // Clean purrkins go onto the line as a tap would put them there.
      if (gc && stir)
        for (purrkin::Purrkin* p : std::vector(gc->Purrkins))
          if (p->Landed() && p->Dirt() <= 0) p->HangPurrkin();
      app->Frame(frame);
    }
    shoot("play");
    if (auto* gc = purrkin::GameController::Instance.Get())
      std::fprintf(stderr, "after %.1f s: %zu purrkins in the washer, %d landed, lost %d\n", seconds,
                  gc->Purrkins.size(), gc->ActivePurrkinCount(), gc->LOSE ? 1 : 0);
    // The renderer was installed on the app's world, so it goes first.
    renderer.reset();
    app.reset();
  }
  return status;
}
