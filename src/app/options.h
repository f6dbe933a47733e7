#pragma once
// The command line of purrkin-wash.

#include <optional>
#include <string>

#include "app/bot_skill.h"

namespace app {

struct Options {
  bool headless = false;
  bool offscreen = false;
  bool mute = false;
  bool verbose = false;
  bool autoplay = false;
  BotSkill autoplaySkill = BotSkill::Perfect;
  bool autoplaySkillGiven = false;
  bool help = false;
  bool version = false;
  std::optional<int> wave;
  std::optional<unsigned long long> seed;
  std::string settingsDir;
  std::string scenario;
  std::string dumpState;  // file for --dump-state ("-" for standard output)
  std::string screenshot;
  float screenshotAt = 1.0f;
  // 0 x 0: chosen from the display (the largest portrait 9:16 window that fits it).
  int windowWidth = 0;
  int windowHeight = 0;
  // --fullscreen (true) or --windowed (false) for this run; unset: as the window was left.
  std::optional<bool> fullscreen;
  bool screenshotAtGiven = false;
  std::string exportArt;
  std::string exportSounds;
  std::string exportIcon;
};

// Wave indexes a run may start at (--wave, the scenario command `wave`).
inline constexpr int kLastWave = 9;
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 8192;

struct ParsedOptions {
  Options options;
  std::optional<std::string> error;
};

// Reads the command line. A value that looks like an option ("--screenshot --mute") and an
// option that cannot apply in the mode asked for ("--headless --window 800x600") are errors
// with a message naming them, never silently ignored.
ParsedOptions ParseOptions(int argc, const char* const* argv);
// Whether the run keeps its progress in the player's own data folder. Only a game played in a
// window does; headless, offscreen, scenario and bot runs keep it in memory unless given
// --settings-dir, so they never change the player's "unlocked_wave".
bool UsesPlayerProgress(const Options& options);
// Points the settings store where the run keeps its progress: the player's data folder, the
// --settings-dir folder, or memory. A run that wants the player's folder and finds none keeps
// its progress in memory and says so: the cause in the log, the notice at each save.
void OpenSettings(const Options& options);
// The usage: every option, the keys, the exit codes and where progress is kept.
std::string UsageText();
// "purrkin-wash 0.1": what --version prints, the project's version.
std::string VersionText();

}  // namespace app
