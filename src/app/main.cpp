// purrkin-wash: the game's entry point. Parses the command line, then runs the game in a
// window, offscreen, headless, or through a scenario file.

#include <cstdio>
#include <iostream>
#include <string>

#include "app/description.h"
#include "app/game.h"
#include "app/game_driver.h"
#include "app/options.h"
#include "app/scenario.h"
#include "content/art/app_icon.h"
#include "content/art/art_book.h"
#include "content/sound/wav.h"
#include "core/player_settings.h"
#include "engine/app/sdl_platform.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/stop_signal.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadUsage = 2;
constexpr int kExitInternalFault = 4;

// Without a bot, a scenario or a screenshot there is nobody to play: a headless or offscreen run
// shows this many frames (10 s of game time) and stops.
constexpr int kUnattendedFrames = 600;

// Leaves the state the run was asked for. A file that cannot be written fails a run that
// passed: whoever asked for it would otherwise read a missing or stale file as the result. A
// run that SIGINT or SIGTERM ended says so in its exit code.
int DumpState(const app::Options& o, app::RealGameDriver& driver, int code) {
  if (int signal = engine::StopSignal()) code = engine::StopExitCode(signal);
  if (o.dumpState.empty()) return code;
  std::string why;
  if (driver.DumpState(o.dumpState, why)) return code;
  std::cerr << "purrkin-wash: " << why << "\n";
  return code == 0 ? kExitFailed : code;
}

int RunScenario(const app::Options& o, app::Game& game, engine::SdlPlatform* platform) {
  app::ScenarioParse parse = app::LoadScenarioFile(o.scenario);
  if (parse.error) {
    std::cerr << o.scenario << ": " << *parse.error << "\n";
    return kExitBadUsage;
  }
  app::RealGameDriver driver(game, platform);
  driver.WatchBowl(true);
  app::ScenarioRunner runner(driver, std::cout, std::cerr);
  int code = runner.Run(parse.commands);
  if (code != 0) std::cerr << o.scenario << ": scenario failed\n";
  return DumpState(o, driver, code);
}

int RunHeadless(const app::Options& o, app::Game& game) {
  app::RealGameDriver driver(game, nullptr);
  driver.SetBot(o.autoplaySkill, o.seed.value_or(1));
  // Headless, the bot has nobody to show the menus to: it plays from the first wave, as
  // `make demo` does, unless a wave is named.
  if (o.wave)
    driver.StartWave(*o.wave);
  else if (o.autoplay)
    driver.StartWave(0);
  else
    driver.Boot();
  if (o.autoplay) {
    return DumpState(o, driver, driver.RunAutoplay(std::cout));
  }
  for (int i = 0; i < kUnattendedFrames && !engine::StopSignal(); ++i) driver.Frame(1.0f / 60.0f);
  return DumpState(o, driver, 0);
}

int RunGame(int argc, char** argv) {
  app::DescribeGame();
  app::ParsedOptions parsed = app::ParseOptions(argc, argv);
  if (parsed.error) {
    std::fprintf(stderr, "purrkin-wash: %s\n(purrkin-wash --help lists the options)\n",
                 parsed.error->c_str());
    return kExitBadUsage;
  }
  const app::Options& o = parsed.options;
  if (o.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::fputs(app::VersionText().c_str(), stdout);
    return 0;
  }
  engine::CatchStopSignals();
  if (!o.exportIcon.empty()) {
    // A folder (an existing one, or a path ending in '/') takes the whole icon theme; a file
    // ending in .svg the scalable picture; any other file the 256-pixel PNG.
    const std::filesystem::path to = o.exportIcon;
    bool ok = false;
    if (o.exportIcon.back() == '/' || std::filesystem::is_directory(to))
      ok = content::ExportIconTheme(to, "purrkin-wash");
    else if (to.extension() == ".svg")
      ok = content::WriteAppIconSvg(to);
    else
      ok = engine::WritePng(o.exportIcon, content::DrawAppIcon());
    if (ok) std::printf("wrote the icon to %s\n", o.exportIcon.c_str());
    return ok ? 0 : 1;
  }
  if (!o.exportSounds.empty()) {
    int written = content::ExportSounds(o.exportSounds);
    std::printf("wrote %d sounds to %s\n", written, o.exportSounds.c_str());
    return written > 0 ? 0 : 1;
  }
  if (!o.exportArt.empty()) {
    bool ok = content::ExportArt(content::BuildArt(), o.exportArt);
    if (ok) std::printf("wrote the art to %s\n", o.exportArt.c_str());
    return ok ? 0 : 1;
  }

  app::OpenSettings(o);
  // Without a window there is nothing to switch; the run keeps the stored choice as its state.
  engine::Application::NotifyFullScreen(Vantrel::PlayerSettings::Fullscreen());
  if (o.seed) engine::Random::InitState(*o.seed);

  bool drawing = !o.headless;
  app::Game game({.headless = !drawing || o.offscreen, .mute = o.mute, .verbose = o.verbose});
  if (!drawing) {
    engine::Application::SetHeadless(true);
    if (!o.scenario.empty()) return RunScenario(o, game, nullptr);
    return RunHeadless(o, game);
  }

  engine::SdlPlatform platform;
  engine::WindowOptions window;
  window.offscreen = o.offscreen;
  window.width = o.windowWidth;
  window.height = o.windowHeight;
  // A desktop window opens as it was left, unless the command line says otherwise.
  window.fullscreen = o.fullscreen.value_or(Vantrel::PlayerSettings::Fullscreen());
  if (!o.offscreen && o.windowWidth == 0)
    if (auto place = Vantrel::PlayerSettings::Window()) {
      window.width = place->width;
      window.height = place->height;
      window.placed = true;
      window.x = place->x;
      window.y = place->y;
    }
  if (!platform.Open(window)) {
    std::fprintf(stderr, "%s\n", platform.Error().c_str());
    return engine::kExitNoDisplay;
  }
  platform.SetIcon(content::DrawAppIcon(64));
  if (!o.scenario.empty()) return RunScenario(o, game, &platform);
  app::RealGameDriver driver(game, &platform);
  driver.SetBot(o.autoplaySkill, o.seed.value_or(1));
  if (o.wave)
    driver.StartWave(*o.wave);
  else
    driver.Boot();
  engine::RunOptions run;
  run.screenshotPath = o.screenshot;
  run.screenshotAt = o.screenshotAt;
  if (o.offscreen && o.screenshot.empty() && !o.autoplay) run.maxFrames = kUnattendedFrames;
  // The bot plays in the window too, a demo to watch; the run ends with its game.
  if (o.autoplay) {
    driver.StartBot();
    run.afterFrame = [&driver] { driver.ReportAutoplay(std::cout); };
    run.done = [&driver] { return driver.GameOverOrWon(); };
  }
  // F11 and the settings' switch both end up in the stored choice.
  auto afterFrame = run.afterFrame;
  run.afterFrame = [afterFrame] {
    if (afterFrame) afterFrame();
    Vantrel::PlayerSettings::NoteFullscreen(engine::Application::FullScreen());
  };
  int code = engine::RunWindowed(game.App(), platform, run);
  if (!o.offscreen) {
    engine::WindowRect r = platform.WindowedRect();
    Vantrel::PlayerSettings::SetWindow({r.x, r.y, r.width, r.height});
  }
  // A run the bot ended takes the bot's result; one ended by the screenshot or the player keeps
  // its own.
  if (o.autoplay) {
    int botCode = driver.FinishAutoplay(std::cout);
    if (code == 0 && driver.GameOverOrWon()) code = botCode;
  }
  return DumpState(o, driver, code);
}

}  // namespace

// A fault that got past every guard of the frame ends the run here, not in std::terminate:
// logged, with a code of its own. Progress needs nothing more: every save already renamed a
// whole file into place, so the one on disk is the last complete one.
int main(int argc, char** argv) {
  try {
    return RunGame(argc, argv);
  } catch (const std::exception& e) {
    engine::Log::Error("The game stopped on an internal fault: {0}", e.what());
  } catch (...) {
    engine::Log::Error("The game stopped on an internal fault");
  }
  return kExitInternalFault;
}
