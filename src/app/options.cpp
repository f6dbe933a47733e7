/*
 * Turns the command line into one Options value plus at most one error, and from that value
 * decides where the run keeps its progress. Parsing comes first: words are read from left to right
 * until the first mistake, and only then are the options checked against each other, so their
 * order on the line does not matter. A caller has to look at the error before it uses the options,
 * since those read before the mistake stay filled in. OpenSettings then takes the parsed options
 * and points the global settings store at a folder or at memory, which has to happen before stored
 * settings are read.
 */
#include "app/options.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <filesystem>

#include "app/number_text.h"
#include "engine/base/settings.h"

namespace app {
namespace {

// "--mute", "-h": an option where a value should be. "-" (standard output) and negative
// numbers are values.
bool LooksLikeOption(const std::string& s) {
  // The size test lets a lone "-" through as a value, and "-5" and "-.5" pass as numbers. The cast
  // matters because isdigit is undefined for a negative char, which a non-ASCII byte can be.
  return s.size() > 1 && s[0] == '-' && !std::isdigit(static_cast<unsigned char>(s[1])) &&
         s[1] != '.';
}

// Options that only mean something in some modes; whoever gives one in another mode gets told.
std::optional<std::string> ModeError(const Options& o, bool windowGiven) {
  // The rules are tried in order and the first that is broken gives the message, so a line with
  // several conflicts reports one at a time.
  if (windowGiven && o.headless)
    return "--window sizes a window or the --offscreen surface; --headless has neither";
  // With both --headless and --offscreen on the line, the message names --headless.
  if (o.fullscreen && (o.headless || o.offscreen))
    return std::string(*o.fullscreen ? "--fullscreen" : "--windowed") +
           " chooses how a window shows; " + (o.headless ? "--headless" : "--offscreen") +
           " has no window";
  if (o.screenshotAtGiven && o.screenshot.empty())
    return "--at says when --screenshot takes its picture; give --screenshot FILE.png too";
  if (o.autoplaySkillGiven && !o.autoplay)
    return "--autoplay-skill says how the bot plays; give --autoplay too";
  // This has to come before the other scenario rules only for the sake of the message; each of
  // them refuses the line by itself.
  if (o.autoplay && !o.scenario.empty())
    return "--autoplay and --scenario both drive the game; the scenario's `autoplay` command "
           "lets the bot play";
  if (o.wave && !o.scenario.empty())
    return "--wave does not apply to --scenario; the scenario's `wave` command chooses the wave";
  if (!o.screenshot.empty() && !o.scenario.empty())
    return "--screenshot does not apply to --scenario; use the scenario's `screenshot` command";
  return std::nullopt;
}

}  // namespace

std::string UsageText() {
  // Asked for at the time of the call, so the text shows the folder of whoever runs it. An empty
  // path means the system offers none, and the usage then says "memory only".
  const std::filesystem::path progress = engine::Settings::DefaultFolder();
  return std::string(
             "usage: purrkin-wash [options]\n"
             "  --headless             no window and no sound device; frames as fast as possible\n"
             "  --offscreen            draw into an offscreen surface (screenshots without a "
             "display)\n"
             "                         (--headless or --offscreen without a bot, a scenario or a\n"
             "                         screenshot shows 600 frames, 10 s of play, and stops)\n"
             "  --wave N               start the play scene at wave index N (0-9)\n"
             "  --settings-dir DIR     keep progress in DIR instead of the player's data folder\n"
             "  --mute                 no sound output\n"
             "  --verbose              let the sound system print its own messages while the\n"
             "                         sound device opens (kept quiet by default)\n"
             "  --seed N               seed every random choice\n"
             "  --scenario FILE        run a scenario file (with --headless or --offscreen)\n"
             "  --dump-state FILE      write the game state as JSON when the run ends (- for "
             "stdout)\n"
             "  --autoplay             let the built-in bot play\n"
             "  --autoplay-skill NAME  how it plays: perfect (the default; two fingers, no\n"
             "                         delay), expert, decent or casual (one finger, as people)\n"
             "  --screenshot FILE.png  write a frame as PNG and exit\n"
             "  --window WxH           window size in pixels (default: the window as it was left,\n"
             "                         else the largest portrait 9:16 window that fits the "
             "screen)\n"
             "  --fullscreen           open full screen this time (F11 switches)\n"
             "  --windowed             open in a window this time\n"
             "  --at SECONDS           when to take the screenshot (default 1)\n"
             "  --export-art DIR       write the atlas and every sprite as PNG and exit\n"
             "  --export-sounds DIR    write every sound as WAV and exit\n"
             "  --export-icon FILE     write the game's icon and exit: FILE.svg scalable, any\n"
             "                         other file a 256 px PNG, a folder (DIR/) the icon\n"
             "                         theme's sizes from 48 to 512 px and the scalable one\n"
             "  --help                 show this and exit\n"
             "  --version              print the version and exit\n"
             "\n"
             "keys:\n"
             "  Esc                    pause and resume in play; back one step in the menus (the\n"
             "                         main menu's Esc quits)\n"
             "  P                      pause and resume in play\n"
             "  arrows, Tab            move the focus in a menu\n"
             "  Return, Space          press the focused button\n"
             "  M                      mute and unmute\n"
             "  F11                    full screen on and off\n"
             "\n"
             "exit codes:\n"
             "  0  the run ended normally (a scenario's checks held, the bot won)\n"
             "  1  a scenario check failed, the bot lost, or a file could not be written\n"
             "  2  bad command line or a scenario file that cannot be read or parsed\n"
             "  3  no display or no OpenGL ES 2.0 context (try --headless)\n"
             "  4  an internal fault stopped the game (the log says which; progress is kept)\n"
             "  130, 143  ended by SIGINT (Ctrl+C) or SIGTERM, after the frame it came in: the\n"
             "     --dump-state file written as at any end; progress is saved as it is made\n"
             "\n"
             "progress (the highest wave unlocked, each wave's best) and the settings (sound,\n"
             "music, volumes, comfort choices, the window) are kept in\n  ") +
         (progress.empty() ? std::string("memory only: this system names no data folder")
                           : (progress / engine::Settings::kFileName).string()) +
         "\n  when you play in a window; other runs keep it in memory unless given "
         "--settings-dir.\n";
}

std::string VersionText() {
  return std::string("purrkin-wash ") + PW_VERSION + "\n";
}

bool UsesPlayerProgress(const Options& o) {
  // One of these is enough to keep the run out of the player's folder. --settings-dir counts too:
  // a windowed game given a folder uses that one instead.
  return o.settingsDir.empty() && !o.headless && !o.offscreen && o.scenario.empty() && !o.autoplay;
}

void OpenSettings(const Options& o) {
  if (!UsesPlayerProgress(o)) {
    engine::Settings::SetCurrent(o.settingsDir);  // empty: memory only
    return;
  }
  // Filled in by DefaultFolder to explain an empty result, and handed on to the store so that the
  // cause is not lost.
  std::string why;
  std::filesystem::path folder = engine::Settings::DefaultFolder(&why);
  if (folder.empty())
    engine::Settings::SetCurrentWithoutFolder(why);
  else
    engine::Settings::SetCurrent(folder);
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  // A repeated option simply overwrites the earlier value, so "--wave 2 --wave 5" starts at 5. The
  // exception is --fullscreen against --windowed, which is an error.
  ParsedOptions parsed;
  Options& o = parsed.options;
  bool windowGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the word after the current option and moves `i` past it, so the loop does not read the
    // value as an option of its own. On failure it sets the error and leaves both `out` and `i`
    // alone; the caller must then break out of the loop.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        parsed.error = arg + " needs a value";
        return false;
      }
      // A negative number gets past this test, so "--seed -5" is refused further down by ReadSeed,
      // with a message about the range instead of a missing value.
      if (LooksLikeOption(argv[i + 1])) {
        parsed.error = arg + " needs a value, not the option '" + argv[i + 1] + "'";
        return false;
      }
      // An empty value would read as "not given": a run that writes into the player's own
      // folder, or never ends, instead of the one asked for.
      if (argv[i + 1][0] == '\0') {
        parsed.error = arg + " needs a value, not an empty one";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--offscreen") {
      o.offscreen = true;
    } else if (arg == "--mute") {
      o.mute = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--fullscreen" || arg == "--windowed") {
      const bool full = arg == "--fullscreen";
      // Giving the same flag twice is fine. Only the opposite one is refused, whichever of the two
      // came first.
      if (o.fullscreen && *o.fullscreen != full) {
        parsed.error = "--fullscreen and --windowed ask for opposite windows; give one";
        break;
      }
      o.fullscreen = full;
    } else if (arg == "--autoplay-skill") {
      if (!value(v)) break;
      std::optional<BotSkill> skill = BotSkillNamed(v);
      if (!skill) {
        parsed.error = "--autoplay-skill takes perfect, expert, decent or casual, not '" + v + "'";
        break;
      }
      // The skill is stored even without --autoplay; the flag beside it lets ModeError tell a
      // skill that was asked for from the default one.
      o.autoplaySkill = *skill;
      o.autoplaySkillGiven = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--wave") {
      if (!value(v)) break;
      // The range check also makes the cast to int below lossless.
      const std::optional<long long> wave = ReadWhole(v, 0, kLastWave);
      if (!wave) {
        parsed.error =
            fmt::format("--wave takes a wave index from 0 to {0}, not '{1}'", kLastWave, v);
        break;
      }
      o.wave = static_cast<int>(*wave);
    } else if (arg == "--seed") {
      if (!value(v)) break;
      // ReadSeed leaves the option unset when it refuses the text, so the field itself serves as
      // the test.
      o.seed = ReadSeed(v);
      if (!o.seed) {
        parsed.error =
            "--seed takes a whole number from 0 to 18446744073709551615, not '" + v + "'";
        break;
      }
    } else if (arg == "--window") {
      if (!value(v)) break;
      // Split at the first 'x': "800x600" gives "800" and "600", while "800x600x2" leaves "600x2"
      // for the height, which ReadWhole refuses. Without an 'x' both sides stay unset and the same
      // message covers it.
      const auto x = v.find('x');
      std::optional<long long> w, h;
      if (x != std::string::npos) {
        w = ReadWhole(v.substr(0, x), kMinWindowSide, kMaxWindowSide);
        h = ReadWhole(v.substr(x + 1), kMinWindowSide, kMaxWindowSide);
      }
      if (!w || !h) {
        parsed.error =
            fmt::format("--window takes WIDTHxHEIGHT in pixels, each {0} to {1}, not '{2}'",
                        kMinWindowSide, kMaxWindowSide, v);
        break;
      }
      // Both sides are at least kMinWindowSide here, so a size that was given can never be
      // mistaken for the 0 x 0 that means "choose from the display".
      o.windowWidth = static_cast<int>(*w);
      o.windowHeight = static_cast<int>(*h);
      windowGiven = true;
    } else if (arg == "--at") {
      if (!value(v)) break;
      const std::optional<double> at = ReadDecimal(v, 0);
      // The time is kept as a float, which has a far smaller range than the double it is read as:
      // a 1 with 39 zeros is a finite double but infinite as a float. Negative times are already
      // refused by the lower bound of 0.
      if (!at || !std::isfinite(static_cast<float>(*at))) {
        parsed.error = "--at takes a number of seconds, not '" + v + "'";
        break;
      }
      o.screenshotAt = static_cast<float>(*at);
      o.screenshotAtGiven = true;
    } else if (arg == "--settings-dir") {
      // Paths go straight into their fields, because any text that passes `value` is acceptable at
      // this stage. Whether the file or folder can be used shows only when the run gets to it.
      if (!value(o.settingsDir)) break;
    } else if (arg == "--scenario") {
      if (!value(o.scenario)) break;
    } else if (arg == "--dump-state") {
      if (!value(o.dumpState)) break;
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) break;
    } else if (arg == "--export-art") {
      if (!value(o.exportArt)) break;
    } else if (arg == "--export-sounds") {
      if (!value(o.exportSounds)) break;
    } else if (arg == "--export-icon") {
      if (!value(o.exportIcon)) break;
    } else {
      parsed.error = "unknown option '" + arg + "'";
      break;
    }
  }
  // A plain headless run draws nothing, so it has no frame to write.
  if (!parsed.error && o.headless && !o.screenshot.empty())
    parsed.error = "--screenshot needs drawing: use --offscreen or a window, not --headless";
  // Someone asking for help or the version gets it even if other options clash: "--help
  // --autoplay-skill casual" prints the usage instead of asking for --autoplay. An earlier error
  // is kept, since ModeError would overwrite it.
  if (!parsed.error && !o.help && !o.version) parsed.error = ModeError(o, windowGiven);
  return parsed;
}

}  // namespace app
