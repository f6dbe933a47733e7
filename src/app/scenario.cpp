#include "app/scenario.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "app/key_names.h"
#include "app/options.h"
#include "engine/base/log.h"

namespace app {
namespace {

enum class Arg { Int, Natural, Number, Word, Text, Op, Value };

struct Syntax {
  std::vector<Arg> required;
  std::vector<Arg> optional;
};

// What each command takes. Optional parts of `press`, `stir`, `until` are checked by hand.
const std::map<std::string, Syntax>& Commands() {
  static const std::map<std::string, Syntax> commands = {
      {"seed", {{Arg::Natural}, {}}},
      {"frametime", {{Arg::Number}, {}}},
      {"setting", {{Arg::Word, Arg::Int}, {}}},
      {"boot", {{}, {}}},
      {"wave", {{Arg::Int}, {}}},
      {"scene", {{Arg::Word}, {}}},
      {"frames", {{Arg::Int}, {}}},
      {"wait", {{Arg::Number}, {}}},
      {"until", {{Arg::Word, Arg::Op, Arg::Value}, {Arg::Word, Arg::Number}}},
      {"press", {{Arg::Int, Arg::Number, Arg::Number}, {Arg::Word}}},
      {"drag", {{Arg::Int, Arg::Number, Arg::Number}, {Arg::Word}}},
      {"release", {{Arg::Int}, {}}},
      {"tap", {{Arg::Number, Arg::Number}, {Arg::Word}}},
      {"stir", {{Arg::Number}, {Arg::Word, Arg::Number}}},
      {"tap-clean", {{}, {}}},
      {"tap-dry", {{}, {}}},
      {"click", {{Arg::Word}, {}}},
      {"hold", {{Arg::Word, Arg::Number}, {}}},
      {"swipe-line", {{}, {}}},
      {"key", {{Arg::Word}, {}}},
      {"key-down", {{Arg::Word}, {}}},
      {"key-up", {{Arg::Word}, {}}},
      {"window", {{Arg::Word}, {}}},
      {"autoplay", {{Arg::Number}, {Arg::Word, Arg::Word, Arg::Op, Arg::Value}}},
      {"screenshot", {{Arg::Word}, {}}},
      {"dump", {{}, {Arg::Word}}},
      {"expect", {{Arg::Word, Arg::Op, Arg::Value}, {}}},
      {"log-contains", {{Arg::Text}, {}}},
      {"log-clear", {{}, {}}},
  };
  return commands;
}

// A whole number that fits an int, so that it reads back unchanged.
bool IsInt(const std::string& s) {
  if (s.empty()) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size() || s.find_first_not_of("0123456789", i) != std::string::npos) return false;
  errno = 0;
  long long v = std::strtoll(s.c_str(), nullptr, 10);
  return errno == 0 && v >= INT_MIN && v <= INT_MAX;
}

bool IsNatural(const std::string& s) {
  return IsInt(s) && s[0] != '-';
}

// Decimal only: strtod alone would also take hexadecimal ("0x10") and "inf". Checked in the
// type it is used in: a VALUE is compared as a double.
bool IsReal(const std::string& s) {
  if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(v);
}

// Times, coordinates and speeds run as floats, where 1e300 is already infinite.
bool IsNumber(const std::string& s) {
  return IsReal(s) && std::isfinite(std::strtof(s.c_str(), nullptr));
}

// A state PATH: every [index] holds digits that fit an int, so no lookup can overflow.
std::optional<std::string> BadPath(const std::string& path) {
  for (size_t open = path.find('['); open != std::string::npos; open = path.find('[', open + 1)) {
    size_t close = path.find(']', open);
    if (close == std::string::npos) return "unclosed '[' in path '" + path + "'";
    std::string index = path.substr(open + 1, close - open - 1);
    if (!IsNatural(index)) return "bad index '" + index + "' in path '" + path + "'";
  }
  return std::nullopt;
}

// Parse errors quote the file's own words; bytes that are not printable text are shown escaped.
std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

bool IsWaveIndex(const std::string& s) {
  return IsNatural(s) && std::atoi(s.c_str()) <= kLastWave;
}

bool IsOp(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

bool IsQuoted(const std::string& s) {
  return s.size() >= 2 && s.front() == '"' && s.back() == '"';
}

bool IsValue(const std::string& s) {
  return IsReal(s) || s == "true" || s == "false" || IsQuoted(s);
}

// Splits a line into words; a double-quoted part is one word, quotes kept.
std::optional<std::vector<std::string>> Split(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return std::nullopt;
      words.push_back(line.substr(i, close - i + 1));
      i = close + 1;
      continue;
    }
    size_t end = i;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

bool Matches(Arg a, const std::string& s) {
  switch (a) {
    case Arg::Int:
      return IsInt(s);
    case Arg::Natural:
      return IsNatural(s);
    case Arg::Number:
      return IsNumber(s);
    case Arg::Word:
      return !s.empty() && s.front() != '"';
    case Arg::Text:
      return IsQuoted(s);
    case Arg::Op:
      return IsOp(s);
    case Arg::Value:
      return IsValue(s);
  }
  return false;
}

std::string Unquote(const std::string& s) {
  return IsQuoted(s) ? s.substr(1, s.size() - 2) : s;
}

float Num(const std::string& s) {
  return std::strtof(s.c_str(), nullptr);
}

}  // namespace

ScenarioParse ParseScenario(const std::string& text) {
  ScenarioParse result;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    result.error = "line " + std::to_string(lineNo) + ": " + Printable(why);
    return result;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // A # starts a comment unless it sits inside a quoted text.
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '"') quoted = !quoted;
      if (raw[i] == '#' && !quoted) {
        raw.resize(i);
        break;
      }
    }
    auto words = Split(raw);
    if (!words) return fail("unterminated quoted text");
    if (words->empty()) continue;
    ScenarioCommand c{lineNo, (*words)[0], {words->begin() + 1, words->end()}};
    auto it = Commands().find(c.name);
    if (it == Commands().end()) return fail("unknown command '" + c.name + "'");
    const Syntax& syntax = it->second;
    size_t need = syntax.required.size(), most = need + syntax.optional.size();
    if (c.args.size() < need || c.args.size() > most)
      return fail("'" + c.name + "' takes " + std::to_string(need) +
                  (most > need ? " to " + std::to_string(most) : "") + " arguments");
    for (size_t i = 0; i < c.args.size(); ++i) {
      Arg a = i < need ? syntax.required[i] : syntax.optional[i - need];
      if (!Matches(a, c.args[i])) return fail("bad argument '" + c.args[i] + "' for " + c.name);
    }
    if ((c.name == "press" || c.name == "drag" || c.name == "tap") && c.args.size() == most &&
        c.args.back() != "screen")
      return fail("expected 'screen', got '" + c.args.back() + "'");
    if (c.name == "until" && c.args.size() > 3 && (c.args[3] != "timeout" || c.args.size() != 5))
      return fail("expected 'timeout S' after the condition");
    if (c.name == "autoplay" && c.args.size() > 1 && (c.args[1] != "until" || c.args.size() != 5))
      return fail("expected 'until PATH OP VALUE' after the seconds");
    if (c.name == "stir" && c.args.size() >= 2) {
      if (c.args[1] != "cw" && c.args[1] != "ccw" && !IsNumber(c.args[1]))
        return fail("expected cw, ccw or a speed, got '" + c.args[1] + "'");
      if (c.args.size() == 3 && !IsNumber(c.args[2])) return fail("bad speed '" + c.args[2] + "'");
    }
    if ((c.name == "expect" || c.name == "until") &&
        (c.args[2] == "true" || c.args[2] == "false") && c.args[1] != "==" && c.args[1] != "!=")
      return fail("'" + c.args[1] + "' cannot order true or false");
    if (c.name == "expect" || c.name == "until")
      if (auto why = BadPath(c.args[0])) return fail(*why);
    if ((c.name == "key" || c.name == "key-down" || c.name == "key-up") && !IsKeyName(c.args[0]))
      return fail("unknown key '" + c.args[0] + "'");
    if (c.name == "window" && !IsWindowEventName(c.args[0]))
      return fail("unknown window event '" + c.args[0] + "'");
    if (c.name == "wave" && !IsWaveIndex(c.args[0]))
      return fail("wave takes a wave index from 0 to " + std::to_string(kLastWave) + ", not '" +
                  c.args[0] + "'");
    if (c.name == "frametime" && Num(c.args[0]) <= 0) return fail("frametime must be positive");
    if ((c.name == "frames" && Num(c.args[0]) < 0) || (c.name == "wait" && Num(c.args[0]) < 0) ||
        (c.name == "hold" && Num(c.args[1]) < 0))
      return fail("negative count");
    result.commands.push_back(std::move(c));
  }
  // A file of comments would pass having checked nothing.
  if (result.commands.empty()) result.error = "no commands";
  return result;
}

ScenarioParse LoadScenarioFile(const std::string& path) {
  // A folder opens like a file here but reads as nothing, which would pass as an empty run.
  std::error_code ec;
  std::ifstream file;
  if (std::filesystem::is_regular_file(path, ec)) file.open(path, std::ios::binary);
  std::stringstream text;
  if (file && file.peek() != std::ifstream::traits_type::eof()) text << file.rdbuf();
  if (!file.is_open() || file.bad()) return {{}, "cannot read the scenario file"};
  return ParseScenario(text.str());
}

ScenarioRunner::ScenarioRunner(GameDriver& driver, std::ostream& out, std::ostream& err)
    : _driver(driver), _out(out), _err(err) {
  _listener =
      engine::Log::AddListener([this](const engine::LogLine& l) { _log.push_back(l.text); });
}

ScenarioRunner::~ScenarioRunner() {
  engine::Log::RemoveListener(_listener);
}

int ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
  for (const ScenarioCommand& c : commands)
    if (!Execute(c)) return 1;
  return 0;
}

void ScenarioRunner::Frames(int n) {
  for (int i = 0; i < n; ++i) _driver.Frame(_frameTime);
}

void ScenarioRunner::Tap(engine::Vector2 at, bool screen) {
  _driver.PointerDown(0, at, screen);
  Frames(1);
  _driver.PointerUp(0);
  Frames(1);
}

bool ScenarioRunner::Check(const ScenarioCommand& c, const std::string& path, const std::string& op,
                           const std::string& value, std::string& why) {
  (void)c;
  Json actual;
  if (!_driver.Lookup(path, actual)) {
    why = path + " is not in the state";
    return false;
  }
  int cmp = 0;
  bool ordered = true;
  std::string shown;
  if (IsQuoted(value)) {
    if (!actual.IsString()) {
      why = path + " is not a string";
      return false;
    }
    std::string expected = Unquote(value);
    cmp = actual.AsString() < expected ? -1 : (actual.AsString() > expected ? 1 : 0);
    shown = "\"" + actual.AsString() + "\"";
  } else if (value == "true" || value == "false") {
    if (!actual.IsBool()) {
      why = path + " is not true or false";
      return false;
    }
    cmp = actual.AsBool() == (value == "true") ? 0 : 1;
    ordered = false;
    shown = actual.AsBool() ? "true" : "false";
  } else {
    if (!actual.IsNumber()) {
      why = path + " is not a number";
      return false;
    }
    double a = actual.AsNumber(), e = std::strtod(value.c_str(), nullptr);
    cmp = a < e ? -1 : (a > e ? 1 : 0);
    shown = actual.Dump();
  }
  bool ok = op == "=="   ? cmp == 0
            : op == "!=" ? cmp != 0
            : !ordered   ? false
            : op == "<"  ? cmp < 0
            : op == "<=" ? cmp <= 0
            : op == ">"  ? cmp > 0
                         : cmp >= 0;
  if (!ok) why = path + " is " + shown + ", expected " + op + " " + value;
  return ok;
}

bool ScenarioRunner::Execute(const ScenarioCommand& c) {
  const auto& a = c.args;
  auto failed = [&](const std::string& why) {
    _err << "line " << c.line << ": " << c.name << " failed: " << why << "\n";
    return false;
  };
  if (c.name == "seed") {
    _driver.Seed(std::strtoull(a[0].c_str(), nullptr, 10));
  } else if (c.name == "frametime") {
    _frameTime = Num(a[0]);
  } else if (c.name == "setting") {
    _driver.SetSetting(a[0], std::atoi(a[1].c_str()));
  } else if (c.name == "boot") {
    _driver.Boot();
  } else if (c.name == "wave") {
    _driver.StartWave(std::atoi(a[0].c_str()));
  } else if (c.name == "scene") {
    if (!_driver.LoadScene(a[0])) return failed("no scene named " + a[0]);
  } else if (c.name == "frames") {
    Frames(std::atoi(a[0].c_str()));
  } else if (c.name == "wait") {
    double end = _driver.RealTime() + Num(a[0]) - 1e-9;
    while (_driver.RealTime() < end) Frames(1);
  } else if (c.name == "until") {
    float timeout = a.size() == 5 ? Num(a[4]) : 60;
    double end = _driver.RealTime() + timeout;
    std::string why;
    while (!Check(c, a[0], a[1], a[2], why)) {
      if (_driver.RealTime() >= end)
        return failed("timed out after " + (a.size() == 5 ? a[4] : std::string("60")) +
                      " s: " + why);
      Frames(1);
    }
  } else if (c.name == "press" || c.name == "drag") {
    engine::Vector2 at{Num(a[1]), Num(a[2])};
    bool screen = a.size() == 4;
    if (c.name == "press")
      _driver.PointerDown(std::atoi(a[0].c_str()), at, screen);
    else
      _driver.PointerMove(std::atoi(a[0].c_str()), at, screen);
  } else if (c.name == "release") {
    _driver.PointerUp(std::atoi(a[0].c_str()));
  } else if (c.name == "tap") {
    Tap({Num(a[0]), Num(a[1])}, a.size() == 3);
  } else if (c.name == "stir") {
    float seconds = Num(a[0]);
    bool clockwise = true;
    float speed = 5000;
    for (size_t i = 1; i < a.size(); ++i) {
      if (a[i] == "cw")
        clockwise = true;
      else if (a[i] == "ccw")
        clockwise = false;
      else
        speed = Num(a[i]);
    }
    constexpr float kRadius = 250;
    engine::Vector2 centre = _driver.WasherCenter();
    float angle = 0, step = speed / kRadius * _frameTime * (clockwise ? -1.0f : 1.0f);
    _driver.PointerDown(0, centre + engine::Vector2{kRadius, 0}, false);
    double end = _driver.RealTime() + seconds;
    while (_driver.RealTime() < end) {
      Frames(1);
      angle += step;
      _driver.PointerMove(0, centre + engine::Vector2{std::cos(angle), std::sin(angle)} * kRadius,
                          false);
    }
    _driver.PointerUp(0);
    Frames(1);
  } else if (c.name == "tap-clean" || c.name == "tap-dry") {
    auto targets = c.name == "tap-clean" ? _driver.CleanPurrkins() : _driver.DryPurrkins();
    for (engine::Vector2 at : targets) Tap(at, false);
  } else if (c.name == "click") {
    std::string why;
    engine::Vector2 at;
    if (!_driver.ButtonCenter(a[0], at, why)) return failed(why);
    Tap(at, true);
  } else if (c.name == "hold") {
    std::string why;
    engine::Vector2 at;
    if (!_driver.ObjectCenter(a[0], at, why)) return failed(why);
    _driver.PointerDown(0, at, true);
    double end = _driver.RealTime() + Num(a[1]) - 1e-9;
    do Frames(1);
    while (_driver.RealTime() < end);
    _driver.PointerUp(0);
    Frames(1);
  } else if (c.name == "swipe-line") {
    engine::Vector2 left, right;
    if (!_driver.LineEnds(left, right)) return failed("there is no drying line");
    // The whole sweep takes 0.3 s: the press, then one move a frame to the right end.
    const int steps = std::max(1, static_cast<int>(std::lround(0.3 / _frameTime)));
    _driver.PointerDown(0, left, false);
    for (int i = 1; i <= steps; ++i) {
      Frames(1);
      float f = static_cast<float>(i) / static_cast<float>(steps);
      _driver.PointerMove(0, left + (right - left) * f, false);
    }
    Frames(1);
    _driver.PointerUp(0);
    Frames(1);
  } else if (c.name == "key") {
    // The parser has checked the name; a driver that still refuses it lags behind the list.
    if (!_driver.Key(a[0])) return failed("the game has no key " + a[0]);
  } else if (c.name == "key-down" || c.name == "key-up") {
    if (!_driver.KeyState(a[0], c.name == "key-down")) return failed("the game has no key " + a[0]);
  } else if (c.name == "window") {
    if (!_driver.WindowEvent(a[0])) return failed("the game has no window event " + a[0]);
  } else if (c.name == "autoplay") {
    double end = _driver.RealTime() + Num(a[0]);
    std::string why;
    auto reached = [&] { return a.size() == 5 && Check(c, a[2], a[3], a[4], why); };
    while (_driver.RealTime() < end && !_driver.GameOverOrWon() && !reached())
      _driver.AutoplayStep(_frameTime);
    // The bot leaves the world: the lines after this one are played by the scenario alone.
    _driver.StopAutoplay();
  } else if (c.name == "screenshot") {
    std::string why;
    if (!_driver.Screenshot(a[0], why)) {
      if (!why.empty()) return failed(why);
      engine::Log::Warning("screenshot {0} skipped: this run does not draw", a[0]);
    }
  } else if (c.name == "dump") {
    std::string text = _driver.State().Dump();
    if (a.empty()) {
      _out << text << "\n";
    } else {
      // Closed here so that a failure to flush counts too.
      std::ofstream file(a[0]);
      file << text << "\n";
      file.close();
      if (file.fail()) return failed("cannot write " + a[0]);
    }
  } else if (c.name == "expect") {
    std::string why;
    if (!Check(c, a[0], a[1], a[2], why)) return failed(why);
  } else if (c.name == "log-contains") {
    std::string text = Unquote(a[0]);
    bool seen = false;
    for (const auto& line : _log) seen |= line.find(text) != std::string::npos;
    if (!seen) return failed("no log line contains \"" + text + "\"");
  } else if (c.name == "log-clear") {
    _log.clear();
  }
  return true;
}

}  // namespace app
