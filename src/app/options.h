#pragma once
// The command line of purrkin-wash.

#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool offscreen = false;
  bool mute = false;
  bool autoplay = false;
  bool help = false;
  std::optional<int> wave;
  std::optional<unsigned long long> seed;
  std::string settingsDir;
  std::string scenario;
  std::string dumpState;  // file for --dump-state ("-" for standard output)
  std::string screenshot;
  float screenshotAt = 1.0f;
  int windowWidth = 576;  // portrait, like a phone held upright
  int windowHeight = 1024;
  std::string exportArt;
  std::string exportSounds;
};

inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 8192;

struct ParsedOptions {
  Options options;
  std::optional<std::string> error;
};

ParsedOptions ParseOptions(int argc, const char* const* argv);
const char* UsageText();

}  // namespace app
