/*
 * Reads a scenario file into a list of commands and plays that list against a GameDriver, turning
 * the outcome into an exit code. The whole text is parsed before anything runs, so a typo on the
 * last line is reported without playing the first. Both halves look commands up in one table: the
 * parser uses its argument kinds and check, the runner its action, and the actions convert
 * arguments without checking them again. Commands share the runner's frame time, its captured log
 * lines and its failure code, so an earlier line can change what a later one does. The first
 * failure or stop signal ends the run, and a pending recording is still finished afterwards.
 */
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
#include <utility>

#include "app/key_names.h"
#include "app/number_text.h"
#include "app/options.h"
#include "engine/base/log.h"
#include "engine/base/stop_signal.h"

namespace app {
namespace {

// Any: whatever the word, checked by the command's own check.
enum class Arg { Int, Natural, Seed, Number, Word, Text, Op, Value, Any };

// A whole number that fits an int, so that it reads back unchanged.
bool IsInt(const std::string& s) {
  if (s.empty()) return false;
  // Skips the sign, so that "-" alone ends up with no digits and is refused.
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size() || s.find_first_not_of("0123456789", i) != std::string::npos) return false;
  // strtoll reports overflow only through errno and never clears it on success, so an old value
  // has to be wiped first. "2147483648" converts without trouble but fails the INT_MAX test.
  errno = 0;
  long long v = std::strtoll(s.c_str(), nullptr, 10);
  return errno == 0 && v >= INT_MIN && v <= INT_MAX;
}

bool IsNatural(const std::string& s) {
  // Judged by the sign, not the value, so "-0" is refused as well.
  return IsInt(s) && s[0] != '-';
}

// Decimal only: strtod alone would also take hexadecimal ("0x10") and "inf". Checked in the
// type it is used in: a VALUE is compared as a double.
bool IsReal(const std::string& s) {
  // The filter only limits the characters; their order is left to strtod. "1e5" passes both, while
  // "1-2" passes the filter but stops strtod at the '-', so `*end` is not the terminator. "1e999"
  // is used up whole and fails as infinite.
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
  // The search resumes just after each '[', so in "a[2][x]" the first index passes and the second
  // is reported. An empty "[]" fails too, because IsNatural refuses empty text.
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
  // Read as unsigned, so a byte of 0xff prints as the two digits ff and not as a sign-extended
  // number that would overrun the escape's four characters.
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

bool IsWaveNumber(const std::string& s) {
  // The order matters: IsNatural guarantees the number fits an int before atoi sees it, since atoi
  // is undefined outside that range.
  return IsNatural(s) && std::atoi(s.c_str()) <= kLastWave;
}

bool IsOp(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

bool IsQuoted(const std::string& s) {
  // The size test keeps a single '"' from counting as its own opening and closing quote.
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
      // An unclosed quote is the one thing that makes the split fail. There is no escape
      // character, so quoted text cannot hold a double quote.
      if (close == std::string::npos) return std::nullopt;
      words.push_back(line.substr(i, close - i + 1));
      // The next word may begin right after the closing quote, without a space between them.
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
  // Called by the parser for every argument. The actions in the table rely on it: they dereference
  // or convert an argument because its kind was confirmed here.
  switch (a) {
    case Arg::Int:
      return IsInt(s);
    case Arg::Natural:
      return IsNatural(s);
    case Arg::Seed:
      return ReadSeed(s).has_value();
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
    case Arg::Any:
      return true;
  }
  return false;
}

std::string Unquote(const std::string& s) {
  return IsQuoted(s) ? s.substr(1, s.size() - 2) : s;
}

float Num(const std::string& s) {
  // Gives 0 for text that is not a number, so it is meant for arguments that Matches or a
  // command's own check has accepted.
  return std::strtof(s.c_str(), nullptr);
}

using Args = std::vector<std::string>;
// Why a line is malformed or a command failed; nothing when all is well.
using Why = std::optional<std::string>;

// A trailing word after coordinates, where the command takes one, must be `screen`.
Why ScreenWord(const Args& a, size_t at) {
  // `at` is the index just after the coordinates. With nothing there the line is fine, and the
  // actions can take the mere presence of the word to mean `screen`.
  if (a.size() > at && a[at] != "screen") return "expected 'screen', got '" + a[at] + "'";
  return std::nullopt;
}

// `PATH OP VALUE` at the start of `expect` and `until`.
Why BadCondition(const Args& a) {
  // Reads three arguments without testing the count, so callers must have made sure of them.
  // Quoted text may be ordered, since Check can compare strings.
  if ((a[2] == "true" || a[2] == "false") && a[1] != "==" && a[1] != "!=")
    return "'" + a[1] + "' cannot order true or false";
  return BadPath(a[0]);
}

Why BadKey(const Args& a) {
  if (!IsKeyName(a[0])) return "unknown key '" + a[0] + "'";
  return std::nullopt;
}

Why Negative(const std::string& count) {
  // Only the sign is of interest, so it does not matter that a float rounds large counts.
  if (Num(count) < 0) return "negative count";
  return std::nullopt;
}

// `stir S [cw|ccw] [SPEED] [radius R] [hold]`: the words after the seconds, each at most
// once, in this order.
struct StirStroke {
  bool clockwise = true;
  // Speed is measured along the circle, not as an angle. Divided by the radius it gives the turn:
  // 5000 / 250 is 20 radians a second with the defaults.
  float speed = 5000;
  float radius = 250;
  bool hold = false;  // the finger stays down at the end
};
std::pair<StirStroke, Why> StirWords(const Args& a) {
  // Used twice for a line: the parser keeps the error and drops the stroke, the action does the
  // reverse. The rules therefore cannot differ between the two.
  StirStroke stroke;
  int stage = 0;  // 1 after the direction, 2 after the speed, 3 after the radius
  for (size_t i = 1; i < a.size(); ++i) {
    const std::string& w = a[i];
    // `stage` only ever rises, which enforces both the order and the "at most once". In "stir 2
    // 3000 cw" the speed sets it to 2, so `cw` no longer fits here and falls through to "bad
    // argument".
    if ((w == "cw" || w == "ccw") && stage < 1) {
      stroke.clockwise = w == "cw";
      stage = 1;
    } else if (IsNumber(w) && stage < 2) {
      stroke.speed = Num(w);
      stage = 2;
    } else if (w == "radius" && stage < 3 && i + 1 < a.size()) {
      if (!IsNumber(a[i + 1]) || Num(a[i + 1]) <= 0)
        return {stroke, "expected a radius above 0 after 'radius', got '" + a[i + 1] + "'"};
      // Steps over the radius value too, or the next round would read it as a word of its own.
      stroke.radius = Num(a[++i]);
      stage = 3;
    } else if (w == "hold" && i + 1 == a.size()) {
      // Only accepted as the last word, so nothing can follow it.
      stroke.hold = true;
    } else if (i == 1) {
      return {stroke, "expected cw, ccw or a speed, got '" + w + "'"};
    } else {
      return {stroke, "bad argument '" + w + "' for stir"};
    }
  }
  return {stroke, std::nullopt};
}

// `autoplay S [skill NAME] [until PATH OP VALUE]`.
struct AutoplayPlan {
  BotSkill skill = BotSkill::Perfect;
  // 0 can stand for "none" because argument 0 is the seconds and never a path.
  size_t until = 0;  // where PATH is, 0 without a condition
};
std::pair<AutoplayPlan, Why> AutoplayWords(const Args& a) {
  AutoplayPlan plan;
  // Everything after the seconds is declared as Any in the table, because leaving out `skill NAME`
  // shifts the later words. Their kinds are therefore checked here.
  size_t i = 1;
  if (i < a.size() && a[i] == "skill") {
    std::optional<BotSkill> skill = i + 1 < a.size() ? BotSkillNamed(a[i + 1]) : std::nullopt;
    if (!skill)
      return {plan, "expected perfect, expert, decent or casual after 'skill'" +
                        (i + 1 < a.size() ? ", got '" + a[i + 1] + "'" : std::string())};
    plan.skill = *skill;
    i += 2;
  }
  if (i == a.size()) return {plan, std::nullopt};
  // The condition needs exactly `until` and three words to the end. "autoplay 30 skill decent
  // until P == 1" has 7 arguments; after the skill `i` is 3, 3 + 4 is 7, and the path sits at
  // index 4.
  if (a[i] != "until" || a.size() != i + 4)
    return {plan, "expected 'until PATH OP VALUE' after the seconds"};
  if (!IsOp(a[i + 2]) || !IsValue(a[i + 3]))
    return {plan, "bad argument '" + (IsOp(a[i + 2]) ? a[i + 3] : a[i + 2]) + "' for autoplay"};
  plan.until = i + 1;
  // BadCondition expects the path at index 0, so it gets a copy that starts there.
  Args condition(a.begin() + static_cast<long>(i) + 1, a.end());
  if (Why why = BadCondition(condition)) return {plan, why};
  return {plan, std::nullopt};
}

}  // namespace

namespace {

// Thrown between frames when SIGINT or SIGTERM asks the run to end, so every command's loop
// (frames, wait, until, autoplay) ends at once.
struct Stopped {
  int signal;
};

}  // namespace

// The scenario language, one entry a command: the arguments it takes, what the parser checks
// beyond their kinds, and what the runner does. The parser and the runner both read this table,
// so a command is added in one place.
struct ScenarioCommands {
  struct Command {
    // Kinds are matched by position, the required ones first and then the optional ones. The two
    // lists together also set how many arguments a line may have.
    std::vector<Arg> required;
    std::vector<Arg> optional;
    // Why a line whose arguments have the right kinds is still malformed.
    Why (*check)(const Args&);
    // Runs the command; why it failed when a check or an action did not hold.
    Why (*run)(ScenarioRunner&, const Args&);
  };

  static const std::map<std::string, Command>& Table() {
    using R = ScenarioRunner;
    // Built on the first call and kept for the whole run, so the parser can hold a reference to an
    // entry. The lambdas capture nothing, which is what lets them convert to plain function
    // pointers.
    static const std::map<std::string, Command> table = {
        {"seed",
         {{Arg::Seed},
          {},
          nullptr,
          [](R& r, const Args& a) -> Why {
            // Dereferenced without a test because the Seed kind was matched with this same
            // function.
            r._driver.Seed(*ReadSeed(a[0]));
            return std::nullopt;
          }}},
        {"frametime",
         {{Arg::Number},
          {},
          [](const Args& a) -> Why {
            // swipe-line divides by the frame time and stir turns by a multiple of it, so neither
            // could work with zero.
            if (Num(a[0]) <= 0) return "frametime must be positive";
            return std::nullopt;
          },
          [](R& r, const Args& a) -> Why {
            // Holds for all later commands until another `frametime` changes it.
            r._frameTime = Num(a[0]);
            return std::nullopt;
          }}},
        {"setting",
         {{Arg::Word, Arg::Int},
          {},
          nullptr,
          [](R& r, const Args& a) -> Why {
            r._driver.SetSetting(a[0], std::atoi(a[1].c_str()));
            return std::nullopt;
          }}},
        {"boot",
         {{},
          {},
          nullptr,
          [](R& r, const Args&) -> Why {
            r._driver.Boot();
            return std::nullopt;
          }}},
        {"wave",
         {{Arg::Int},
          {},
          [](const Args& a) -> Why {
            // The argument is declared as Int rather than Natural so that "-1" gets this message
            // with the range in it, not the general one.
            if (IsWaveNumber(a[0])) return std::nullopt;
            return "wave takes a wave index from 0 to " + std::to_string(kLastWave) + ", not '" +
                   a[0] + "'";
          },
          [](R& r, const Args& a) -> Why {
            r._driver.StartWave(std::atoi(a[0].c_str()));
            return std::nullopt;
          }}},
        {"scene",
         {{Arg::Word},
          {},
          nullptr,
          [](R& r, const Args& a) -> Why {
            if (!r._driver.LoadScene(a[0])) return "no scene named " + a[0];
            return std::nullopt;
          }}},
        {"frames",
         {{Arg::Int},
          {},
          [](const Args& a) { return Negative(a[0]); },
          [](R& r, const Args& a) -> Why {
            r.Frames(std::atoi(a[0].c_str()));
            return std::nullopt;
          }}},
        {"wait",
         {{Arg::Number},
          {},
          [](const Args& a) { return Negative(a[0]); },
          [](R& r, const Args& a) -> Why {
            // The small slack absorbs rounding: sixty frames of 1/60 s may add up to a hair under
            // 1, and without it "wait 1" could run one frame too many. "wait 0" runs no frame.
            double end = r._driver.RealTime() + Num(a[0]) - 1e-9;
            while (r._driver.RealTime() < end) r.Frames(1);
            return std::nullopt;
          }}},
        {"until",
         {{Arg::Word, Arg::Op, Arg::Value},
          {Arg::Word, Arg::Number},
          [](const Args& a) -> Why {
            // The count rules alone would let a lone fourth word through, as in "until P == 1
            // timeout", so the size has to be exactly five.
            if (a.size() > 3 && (a[3] != "timeout" || a.size() != 5))
              return "expected 'timeout S' after the condition";
            return BadCondition(a);
          },
          [](R& r, const Args& a) -> Why {
            float timeout = a.size() == 5 ? Num(a[4]) : 60;
            double end = r._driver.RealTime() + timeout;
            std::string why;
            // Checked before the first frame, so a condition that already holds takes no time. The
            // deadline is tested after a failed check, so the state left by the last frame still
            // counts, and `why` describes that last look.
            while (!r.Check(a[0], a[1], a[2], why)) {
              if (r._driver.RealTime() >= end)
                return "timed out after " + (a.size() == 5 ? a[4] : std::string("60")) +
                       " s: " + why;
              r.Frames(1);
            }
            return std::nullopt;
          }}},
        {"press",
         {{Arg::Int, Arg::Number, Arg::Number},
          {Arg::Word},
          [](const Args& a) { return ScreenWord(a, 3); },
          [](R& r, const Args& a) -> Why {
            // Finger number first, then the point. ScreenWord has settled that a fourth argument
            // can only be `screen`. No frame runs here, so several fingers can be pressed before
            // the game sees any of them.
            r._driver.PointerDown(std::atoi(a[0].c_str()), {Num(a[1]), Num(a[2])}, a.size() == 4);
            return std::nullopt;
          }}},
        {"drag",
         {{Arg::Int, Arg::Number, Arg::Number},
          {Arg::Word},
          [](const Args& a) { return ScreenWord(a, 3); },
          [](R& r, const Args& a) -> Why {
            r._driver.PointerMove(std::atoi(a[0].c_str()), {Num(a[1]), Num(a[2])}, a.size() == 4);
            return std::nullopt;
          }}},
        {"release",
         {{Arg::Int},
          {},
          nullptr,
          [](R& r, const Args& a) -> Why {
            r._driver.PointerUp(std::atoi(a[0].c_str()));
            return std::nullopt;
          }}},
        {"tap",
         {{Arg::Number, Arg::Number},
          {Arg::Word},
          [](const Args& a) { return ScreenWord(a, 2); },
          [](R& r, const Args& a) -> Why {
            r.Tap({Num(a[0]), Num(a[1])}, a.size() == 3);
            return std::nullopt;
          }}},
        {"stir",
         {{Arg::Number},
          {Arg::Word, Arg::Word, Arg::Word, Arg::Word, Arg::Word},
          [](const Args& a) -> Why { return StirWords(a).second; },
          [](R& r, const Args& a) -> Why {
            float seconds = Num(a[0]);
            const StirStroke stroke = StirWords(a).first;
            const float radius = stroke.radius;
            // Read once, so the circle stays put even if the washer's centre were to change during
            // the stroke.
            engine::Vector2 centre = r._driver.WasherCenter();
            float angle = 0,
                  step = stroke.speed / radius * r._frameTime * (stroke.clockwise ? -1.0f : 1.0f);
            // The press is at angle 0, the right end of the circle, where `angle` starts. Each
            // step is speed / radius * frame time: with the default stroke and a frame of 0.02 s
            // that is 0.4 radians, negative for clockwise as y grows upward.
            r._driver.PointerDown(0, centre + engine::Vector2{radius, 0}, false);
            double end = r._driver.RealTime() + seconds;
            while (r._driver.RealTime() < end) {
              // The frame comes before the move so that the game sees the press at its starting
              // point first.
              r.Frames(1);
              angle += step;
              r._driver.PointerMove(
                  0, centre + engine::Vector2{std::cos(angle), std::sin(angle)} * radius, false);
            }
            // Finger 0 stays down for the lines that follow, until a `release 0` or another
            // command that lifts it.
            if (stroke.hold) return std::nullopt;
            r._driver.PointerUp(0);
            r.Frames(1);
            return std::nullopt;
          }}},
        {"tap-clean",
         {{},
          {},
          nullptr,
          [](R& r, const Args&) -> Why {
            // Works from ids and asks for the position just before each tap, because every tap
            // runs two frames in which things can move. An id that no longer has a position is
            // skipped.
            for (int id : r._driver.CleanPurrkins()) {
              engine::Vector2 at;
              if (r._driver.PurrkinAt(id, at)) r.Tap(at, false);
            }
            return std::nullopt;
          }}},
        {"tap-dry",
         {{},
          {},
          nullptr,
          [](R& r, const Args&) -> Why {
            // The points are asked for once, ahead of the first tap, unlike in tap-clean.
            for (engine::Vector2 at : r._driver.DryPurrkins()) r.Tap(at, false);
            return std::nullopt;
          }}},
        {"click",
         {{Arg::Word},
          {},
          nullptr,
          [](R& r, const Args& a) -> Why {
            std::string why;
            engine::Vector2 at;
            if (!r._driver.ButtonCenter(a[0], at, why)) return why;
            // The driver gives the button's centre in screen coordinates, hence the `true`.
            r.Tap(at, true);
            return std::nullopt;
          }}},
        {"slide",
         {{Arg::Word, Arg::Number},
          {},
          [](const Args& a) -> Why {
            float v = Num(a[1]);
            if (!(v >= 0 && v <= 1)) return "a slider value runs from 0 to 1";
            return std::nullopt;
          },
          [](R& r, const Args& a) -> Why {
            std::string why;
            engine::Vector2 at;
            if (!r._driver.SliderPoint(a[0], Num(a[1]), at, why)) return why;
            // The slider is set by pressing straight at the point for the value, without a drag.
            // The frame before the release lets the game take in the press.
            r._driver.PointerDown(0, at, true);
            r.Frames(1);
            r._driver.PointerUp(0);
            r.Frames(1);
            return std::nullopt;
          }}},
        {"hold",
         {{Arg::Word, Arg::Number},
          {},
          [](const Args& a) { return Negative(a[1]); },
          [](R& r, const Args& a) -> Why {
            std::string why;
            engine::Vector2 at;
            if (!r._driver.ObjectCenter(a[0], at, why)) return why;
            r._driver.PointerDown(0, at, true);
            double end = r._driver.RealTime() + Num(a[1]) - 1e-9;
            // Runs at least one frame, so even "hold NAME 0" gives the game a chance to see the
            // finger down.
            do r.Frames(1);
            while (r._driver.RealTime() < end);
            r._driver.PointerUp(0);
            r.Frames(1);
            return std::nullopt;
          }}},
        {"swipe-line",
         {{},
          {},
          nullptr,
          [](R& r, const Args&) -> Why {
            engine::Vector2 left, right;
            if (!r._driver.LineEnds(left, right)) return "there is no drying line";
            // The whole sweep takes 0.3 s: the press, then one move a frame to the right end.
            const int steps = std::max(1, static_cast<int>(std::lround(0.3 / r._frameTime)));
            r._driver.PointerDown(0, left, false);
            // With frames of 1/60 s the sweep has 18 steps, and the last, i = 18, gives f = 1, the
            // right end itself. Frames longer than 0.6 s would round to 0 steps; the minimum of 1
            // still moves the finger across.
            for (int i = 1; i <= steps; ++i) {
              r.Frames(1);
              float f = static_cast<float>(i) / static_cast<float>(steps);
              r._driver.PointerMove(0, left + (right - left) * f, false);
            }
            // Shows the game the last move before the finger lifts.
            r.Frames(1);
            r._driver.PointerUp(0);
            r.Frames(1);
            return std::nullopt;
          }}},
        // The parser has checked the key names; a driver that still refuses one lags behind
        // the list.
        {"key",
         {{Arg::Word},
          {},
          BadKey,
          [](R& r, const Args& a) -> Why {
            if (!r._driver.Key(a[0])) return "the game has no key " + a[0];
            return std::nullopt;
          }}},
        {"key-down",
         {{Arg::Word},
          {},
          BadKey,
          [](R& r, const Args& a) -> Why {
            if (!r._driver.KeyState(a[0], true)) return "the game has no key " + a[0];
            return std::nullopt;
          }}},
        {"key-up",
         {{Arg::Word},
          {},
          BadKey,
          [](R& r, const Args& a) -> Why {
            if (!r._driver.KeyState(a[0], false)) return "the game has no key " + a[0];
            return std::nullopt;
          }}},
        {"window",
         {{Arg::Word},
          {},
          [](const Args& a) -> Why {
            if (!IsWindowEventName(a[0])) return "unknown window event '" + a[0] + "'";
            return std::nullopt;
          },
          [](R& r, const Args& a) -> Why {
            if (!r._driver.WindowEvent(a[0])) return "the game has no window event " + a[0];
            return std::nullopt;
          }}},
        {"autoplay",
         {{Arg::Number},
          {Arg::Any, Arg::Any, Arg::Any, Arg::Any, Arg::Any, Arg::Any},
          [](const Args& a) -> Why { return AutoplayWords(a).second; },
          [](R& r, const Args& a) -> Why {
            const AutoplayPlan plan = AutoplayWords(a).first;
            double end = r._driver.RealTime() + Num(a[0]);
            std::string why;
            auto reached = [&] {
              return plan.until &&
                     r.Check(a[plan.until], a[plan.until + 1], a[plan.until + 2], why);
            };
            // Running out of time, a finished game and a met condition all end the command without
            // a failure. A scenario that cares which one it was has to follow with an `expect`.
            while (r._driver.RealTime() < end && !r._driver.GameOverOrWon() && !reached()) {
              // The bot's steps do not pass through Frames, so the stop signal has to be looked
              // for here.
              r.StopIfAsked();
              r._driver.AutoplayStep(r._frameTime, plan.skill);
            }
            // The bot leaves the world: the lines after this one are played by the scenario
            // alone.
            r._driver.StopAutoplay();
            return std::nullopt;
          }}},
        {"screenshot",
         {{Arg::Word},
          {},
          nullptr,
          [](R& r, const Args& a) -> Why {
            std::string why;
            if (r._driver.Screenshot(a[0], why)) return std::nullopt;
            // An empty reason marks a run that does not draw. That is only a warning, so one
            // scenario can be used both headless and offscreen; a reason given by the driver is a
            // real failure.
            if (!why.empty()) return why;
            engine::Log::Warning("screenshot {0} skipped: this run does not draw", a[0]);
            return std::nullopt;
          }}},
        {"record-audio",
         {{Arg::Word},
          {},
          nullptr,
          [](R& r, const Args& a) -> Why {
            std::string why;
            if (r._driver.RecordAudio(a[0], why)) return std::nullopt;
            return why;
          }}},
        {"dump",
         {{},
          {Arg::Word},
          nullptr,
          [](R& r, const Args& a) -> Why {
            std::string text = r._driver.State().Dump();
            if (a.empty()) {
              r._out << text << "\n";
              return std::nullopt;
            }
            // Closed here so that a failure to flush counts too.
            std::ofstream file(a[0]);
            file << text << "\n";
            file.close();
            if (file.fail()) return "cannot write " + a[0];
            return std::nullopt;
          }}},
        {"expect",
         {{Arg::Word, Arg::Op, Arg::Value},
          {},
          BadCondition,
          [](R& r, const Args& a) -> Why {
            std::string why;
            if (!r.Check(a[0], a[1], a[2], why)) return why;
            return std::nullopt;
          }}},
        {"log-contains",
         {{Arg::Text},
          {},
          nullptr,
          [](R& r, const Args& a) -> Why {
            std::string text = Unquote(a[0]);
            // The lines searched are those logged since the runner was created or since the last
            // `log-clear`, including ones from before the current command.
            for (const auto& line : r._log)
              if (line.find(text) != std::string::npos) return std::nullopt;
            return "no log line contains \"" + text + "\"";
          }}},
        {"replay",
         {{Arg::Word},
          {},
          nullptr,
          [](R& r, const Args& a) -> Why {
            std::string why;
            const int code = r._driver.Replay(a[0], r._out, why);
            if (code == 0) return std::nullopt;
            // A code of 2 becomes the exit code of the whole scenario, in place of the usual one
            // for a failed command.
            if (code == 2) r._failCode = 2;
            // Higher codes are read as 128 plus a signal number, so 130 becomes signal 2. Throwing
            // ends the scenario the same way as a signal caught between its own frames.
            if (code > 2) throw Stopped{code - 128};
            return why.empty() ? "the replay of " + a[0] + " failed" : why;
          }}},
        {"log-clear",
         {{},
          {},
          nullptr,
          [](R& r, const Args&) -> Why {
            r._log.clear();
            return std::nullopt;
          }}},
    };
    return table;
  }
};

ScenarioParse ParseScenario(const std::string& text) {
  ScenarioParse result;
  // Some editors start a UTF-8 file with a byte order mark; it is not part of the first command.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
  std::string raw;
  int lineNo = 0;
  // Puts the current line number in front, so it must be called while that line is being read.
  // Commands parsed before it stay in the result; the error is what tells the caller not to run
  // them.
  auto fail = [&](const std::string& why) {
    result.error = "line " + std::to_string(lineNo) + ": " + Printable(why);
    return result;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // A # starts a comment unless it sits inside a quoted text.
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      // An unclosed quote keeps `quoted` set to the end of the line, so a later # stays in and
      // Split reports the missing quote.
      if (raw[i] == '"') quoted = !quoted;
      if (raw[i] == '#' && !quoted) {
        raw.resize(i);
        break;
      }
    }
    // A carriage return from a Windows line ending counts as white space here and disappears.
    auto words = Split(raw);
    if (!words) return fail("unterminated quoted text");
    if (words->empty()) continue;
    ScenarioCommand c{lineNo, (*words)[0], {words->begin() + 1, words->end()}};
    auto it = ScenarioCommands::Table().find(c.name);
    if (it == ScenarioCommands::Table().end()) return fail("unknown command '" + c.name + "'");
    const ScenarioCommands::Command& command = it->second;
    size_t need = command.required.size(), most = need + command.optional.size();
    // The count is checked before the kinds, and both before the command's own check, which
    // indexes its required arguments freely.
    if (c.args.size() < need || c.args.size() > most)
      return fail("'" + c.name + "' takes " + std::to_string(need) +
                  (most > need ? " to " + std::to_string(most) : "") + " arguments");
    for (size_t i = 0; i < c.args.size(); ++i) {
      Arg a = i < need ? command.required[i] : command.optional[i - need];
      if (!Matches(a, c.args[i])) return fail("bad argument '" + c.args[i] + "' for " + c.name);
    }
    if (command.check)
      if (Why why = command.check(c.args)) return fail(*why);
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
  // Anything but a regular file leaves the stream closed, which the test below reports as
  // unreadable. That covers a missing file and a pipe as well as a folder.
  if (std::filesystem::is_regular_file(path, ec)) file.open(path, std::ios::binary);
  std::stringstream text;
  // Copying an empty buffer would put the target stream into a failed state, so an empty file
  // skips the copy. It then parses to "no commands" rather than "cannot read".
  if (file && file.peek() != std::ifstream::traits_type::eof()) text << file.rdbuf();
  if (!file.is_open() || file.bad()) return {{}, "cannot read the scenario file"};
  return ParseScenario(text.str());
}

ScenarioRunner::ScenarioRunner(GameDriver& driver, std::ostream& out, std::ostream& err)
    : _driver(driver), _out(out), _err(err) {
  // The listener holds a bare pointer to this runner, so the runner must stay where it is until
  // the destructor takes the listener out again.
  _listener =
      engine::Log::AddListener([this](const engine::LogLine& l) { _log.push_back(l.text); });
}

ScenarioRunner::~ScenarioRunner() {
  engine::Log::RemoveListener(_listener);
}

int ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
  int code = 0;
  // Stops at the first command that fails: later lines were written for the state it should have
  // left.
  for (const ScenarioCommand& c : commands) {
    try {
      if (!Execute(c)) {
        code = _failCode;
        break;
      }
    } catch (const Stopped& stopped) {
      _err << "line " << c.line << ": " << c.name << " stopped by signal " << stopped.signal
           << "\n";
      // A signal replaces the result with its own code, so a run that was cut short cannot pass
      // for one whose checks held.
      code = engine::StopExitCode(stopped.signal);
      break;
    }
  }
  // A recording is written however the run ended: a failed check is worth listening to too.
  std::string why;
  // A recording that cannot be written fails a run that passed, but never hides the code of an
  // earlier failure.
  if (!_driver.FinishRecording(why)) {
    _err << why << "\n";
    return code == 0 ? 1 : code;
  }
  return code;
}

void ScenarioRunner::StopIfAsked() {
  // The exception leaves the command's loops at once and is caught in Run, so it must only be
  // thrown from inside a command.
  if (int signal = engine::StopSignal()) throw Stopped{signal};
}

void ScenarioRunner::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // Asked before every frame, so a signal takes effect after the frame it came in. With n at 0
    // or below nothing runs and nothing is asked.
    StopIfAsked();
    _driver.Frame(_frameTime);
  }
}

void ScenarioRunner::Tap(engine::Vector2 at, bool screen) {
  // Press and release each get a frame of their own, so the game never sees both at once. This is
  // finger 0, which stir, slide, hold and swipe-line use too.
  _driver.PointerDown(0, at, screen);
  Frames(1);
  _driver.PointerUp(0);
  Frames(1);
}

bool ScenarioRunner::Check(const std::string& path, const std::string& op, const std::string& value,
                           std::string& why) {
  // The form of the expected value picks the comparison: quoted text, true or false, or else a
  // number. A state value of another type fails for every operator, even "!=". `why` is written
  // only on failure.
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
    // Text is ordered character by character, so "10" comes before "9".
    cmp = actual.AsString() < expected ? -1 : (actual.AsString() > expected ? 1 : 0);
    shown = "\"" + actual.AsString() + "\"";
  } else if (value == "true" || value == "false") {
    if (!actual.IsBool()) {
      why = path + " is not true or false";
      return false;
    }
    cmp = actual.AsBool() == (value == "true") ? 0 : 1;
    // The 1 in `cmp` only means "different" here, so the ordering operators must not read it as
    // "greater".
    ordered = false;
    shown = actual.AsBool() ? "true" : "false";
  } else {
    if (!actual.IsNumber()) {
      why = path + " is not a number";
      return false;
    }
    // Compared exactly, with no tolerance: a computed 0.30000000000000004 is not equal to 0.3.
    double a = actual.AsNumber(), e = std::strtod(value.c_str(), nullptr);
    cmp = a < e ? -1 : (a > e ? 1 : 0);
    shown = actual.Dump();
  }
  // The last branch stands for ">=", the only operator left once the parser has let through
  // nothing but the six in IsOp.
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
  // Only a command built by hand can miss the table: the parser refuses unknown names.
  auto it = ScenarioCommands::Table().find(c.name);
  if (it == ScenarioCommands::Table().end()) return true;
  // A reason means failure and an empty result means success, so the return value is simply its
  // opposite. A Stopped thrown inside passes through to Run without this message.
  Why why = it->second.run(*this, c.args);
  if (why) _err << "line " << c.line << ": " << c.name << " failed: " << *why << "\n";
  return !why;
}

}  // namespace app
