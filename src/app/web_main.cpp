// purrkin-wash in a browser page. The page (web/index.html) turns its address's parameters into
// the command line, mounts the browser's database at the player's data folder and packages the
// font; from here the game is the desktop's: it boots into the browser's frame loop, or runs
// the scenario file it was given and writes "scenario exit N" with N the desktop's exit code.

#include <emscripten.h>

// EM_ASM hands its arguments to the script as $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/description.h"
#include "app/game.h"
#include "app/game_driver.h"
#include "app/options.h"
#include "app/scenario.h"
#include "engine/app/browser_loop.h"
#include "engine/app/sdl_platform.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"

namespace {

constexpr int kExitBadUsage = 2;
constexpr float kStirRadius = 250;  // world units from the bowl's centre, as the scenarios stir

// Made once and kept for the page's life: the browser's frame callbacks reach them after main
// has returned.
app::Game* gGame = nullptr;
engine::SdlPlatform* gPlatform = nullptr;
app::RealGameDriver* gDriver = nullptr;
std::string gReply;             // the last answer handed to the page
long long gFramesAllowed = -1;  // frames the page may still run (pw_hold); below 0: no limit

int RunScenario(const app::Options& o) {
  app::ScenarioParse parse = app::LoadScenarioFile(o.scenario);
  if (parse.error) {
    std::cerr << o.scenario << ": " << *parse.error << "\n";
    return kExitBadUsage;
  }
  gDriver->WatchBowl(true);
  app::ScenarioRunner runner(*gDriver, std::cout, std::cerr);
  int code = runner.Run(parse.commands);
  if (code != 0) std::cerr << o.scenario << ": scenario failed\n";
  if (!o.dumpState.empty()) {
    std::string why;
    if (!gDriver->DumpState(o.dumpState, why)) std::cerr << "purrkin-wash: " << why << "\n";
  }
  return code;
}

int Finish(int code) {
  std::cout << std::flush;
  std::printf("scenario exit %d\n", code);
  std::fflush(stdout);
  EM_ASM(
      {
        if (Module.pwScenarioDone) Module.pwScenarioDone($0);
      },
      code);
  return code;
}

std::string Point(engine::Vector2 at) {
  return "{\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) + "}";
}

}  // namespace

extern "C" {

// The game's state as the scenario runner dumps it (JSON), for the page's tests and tools.
EMSCRIPTEN_KEEPALIVE const char* pw_state() {
  gReply = gDriver ? gDriver->State().Dump() : "{}";
  return gReply.c_str();
}

// Frames run since the page started: a test paces its touches by it.
EMSCRIPTEN_KEEPALIVE double pw_frame() {
  return static_cast<double>(engine::Time::FrameCount());
}

// Lets the page run `frames` more frames and then hold the game still (touches wait for the next
// frame let through); below 0 the page runs freely again. A test stepping a stroke frame by
// frame gets the scenario's stroke whatever the machine's speed.
EMSCRIPTEN_KEEPALIVE void pw_hold(double frames) {
  gFramesAllowed = frames < 0 ? -1 : static_cast<long long>(frames);
}

// Where something stands on the screen, in drawable pixels (multiply CSS pixels by the device
// pixel ratio to get them), as {"x":..,"y":..}, or {"error":".."}: "washer" (the bowl's centre),
// "washer-rim" (where a stirring finger goes round, right of the centre), "clean" (the first clean
// purrkin), "dry" (the first dry one on the line) or a button's name.
EMSCRIPTEN_KEEPALIVE const char* pw_locate(const char* what) {
  gReply = "{\"error\":\"nothing is running\"}";
  engine::Camera* camera = engine::Camera::Main();
  if (!gDriver || !camera) return gReply.c_str();
  const std::string name = what ? what : "";
  std::vector<engine::Vector2> found;
  if (name == "washer") {
    found.push_back(gDriver->WasherCenter());
  } else if (name == "washer-rim") {
    found.push_back(gDriver->WasherCenter() + engine::Vector2{kStirRadius, 0});
  } else if (name == "clean") {
    engine::Vector2 at;
    for (int id : gDriver->CleanPurrkins())
      if (gDriver->PurrkinAt(id, at)) {
        found.push_back(at);
        break;
      }
  } else if (name == "dry") {
    found = gDriver->DryPurrkins();
  } else {
    engine::Vector2 at;
    std::string error;
    if (!gDriver->ButtonCenter(name, at, error)) {
      gReply = "{\"error\":" + app::Json(error).Dump() + "}";
      return gReply.c_str();
    }
    gReply = Point(at);
    return gReply.c_str();
  }
  gReply = found.empty() ? "{\"error\":\"none\"}" : Point(camera->WorldToScreen(found.front()));
  return gReply.c_str();
}

// The page could not copy a save into the browser's database: the player is told as for any
// failed save.
EMSCRIPTEN_KEEPALIVE void pw_save_lost(const char* why) {
  engine::Settings::Current().ReportLostSave(why ? why : "unknown");
}

}  // extern "C"

int main(int argc, char** argv) {
  app::DescribeGame();
  app::ParsedOptions parsed = app::ParseOptions(argc, argv);
  if (parsed.error) {
    std::fprintf(stderr, "purrkin-wash: %s\n", parsed.error->c_str());
    return Finish(kExitBadUsage);
  }
  const app::Options& o = parsed.options;
  std::filesystem::path settingsDir = o.settingsDir;
  if (app::UsesPlayerProgress(o)) settingsDir = engine::Settings::DefaultFolder();
  engine::Settings::SetCurrent(settingsDir);
  // Each save is copied into the browser's database too, where it outlives the page.
  engine::Settings::SetSaveListener([] {
    EM_ASM({
      if (Module.pwPersist) Module.pwPersist();
    });
  });
  if (o.seed) engine::Random::InitState(*o.seed);

  // A scenario runs as the desktop's headless runs do (no sound device, no drawing, as fast as
  // it goes), so its verdict is theirs; the page then shows the state it ended in. A player's
  // page draws its first frame with only the intro's pictures, and draws the rest and makes the
  // sounds (silent until a touch anyway) in the frames after it.
  const bool scenario = !o.scenario.empty();
  gGame =
      new app::Game({.headless = scenario, .mute = o.mute, .contentAfterFirstFrame = !scenario});
  gPlatform = new engine::SdlPlatform;
  // The page's style sizes the canvas to the viewport; SDL follows it (in device pixels) as long
  // as the window it makes starts at another size.
  engine::WindowOptions window;
  window.width = window.height = app::kMinWindowSide;
  if (!gPlatform->Open(window)) {
    std::fprintf(stderr, "[error] %s\n", gPlatform->Error().c_str());
    return scenario ? Finish(engine::kExitNoDisplay) : engine::kExitNoDisplay;
  }
  if (scenario) {
    gDriver = new app::RealGameDriver(*gGame, nullptr);
    int code = RunScenario(o);
    // The end state, drawn once at no time step: the page's picture of where the run stopped.
    static std::unique_ptr<engine::Renderer> renderer =
        engine::Renderer::Install(gGame->App().world());
    gGame->App().Frame(0);
    return Finish(code);
  }
  gDriver = new app::RealGameDriver(*gGame, gPlatform);
  engine::Application::SetVibrator([](int milliseconds) {
    EM_ASM(
        {
          if (Module.pwVibrate) Module.pwVibrate($0);
        },
        milliseconds);
  });

  if (o.wave)
    gDriver->StartWave(*o.wave);
  else
    gDriver->Boot();
  if (o.autoplay) gDriver->StartBot();
  engine::BrowserLoopOptions loop;
  loop.fixedFrameTime = static_cast<float>(EM_ASM_DOUBLE({ return Module.pwFrameTime || 0; }));
  loop.mayRun = [] {
    if (gFramesAllowed < 0) return true;
    if (gFramesAllowed == 0) return false;
    --gFramesAllowed;
    return true;
  };
  loop.afterFrame = [autoplay = o.autoplay] {
    static bool first = true;
    if (first) {
      first = false;
      EM_ASM({
        if (Module.pwFirstFrame) Module.pwFirstFrame();
      });
    }
    if (autoplay) gDriver->ReportAutoplay(std::cout);
  };
  if (!engine::RunInBrowser(gGame->App(), *gPlatform, std::move(loop))) {
    std::fprintf(stderr, "[error] purrkin-wash cannot draw with WebGL here\n");
    return engine::kExitNoDisplay;
  }
  return 0;
}
