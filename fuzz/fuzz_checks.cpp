/*
 * Feeds arbitrary bytes to the settings, scenario, option and journal readers and tests rules that
 * must hold for any input, since there is no expected output to compare with. Each check returns
 * at the first broken rule, so the order of its tests decides which message is seen. The settings
 * check works through files, comparing a snapshot of the first load with one taken after a
 * rewrite; the other three work in memory. The option and journal checks accept a refusal only if
 * its message is usable, and otherwise examine what was read.
 */
#include "fuzz_checks.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/journal.h"
#include "app/json.h"
#include "app/options.h"
#include "app/scenario.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"

namespace fuzz {
namespace {

// Every value with its kind: an int reads as the string default, a string as the int default.
std::map<std::string, std::string> Snapshot(const engine::Settings& settings) {
  const std::string none = "\x01none";
  std::map<std::string, std::string> values;
  for (const std::string& key : settings.Keys()) {
    std::string s = settings.GetString(key, none);
    // The prefix keeps the kinds apart: the number 5 becomes "i 5" and the text 5 becomes "s 5",
    // so a value that changes kind in the rewrite shows as a difference.
    values[key] = s == none ? "i " + std::to_string(settings.GetInt(key)) : "s " + s;
  }
  return values;
}

// Binary mode keeps the bytes as they are for an exact comparison. A file that is missing or
// cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Mixes text, numbers, objects, filled arrays and an empty one, nested in each other, so a lookup
// path can meet each of these. The dirt values come out as 0, 0.5 and 1.
app::Json SampleState() {
  using app::Json;
  Json s = Json::MakeObject();
  s.Set("scene", "MainScene");
  s.Set("wave", 3);
  Json purrkins = Json::MakeArray();
  for (int i = 0; i < 3; ++i) {
    Json p = Json::MakeObject();
    p.Set("id", i);
    p.Set("dirt", 0.5 * i);
    purrkins.Push(p);
  }
  s.Set("purrkins", purrkins);
  Json line = Json::MakeObject();
  Json free = Json::MakeArray();
  for (int slot = 0; slot < 7; ++slot) free.Push(slot);
  line.Set("free", free);
  line.Set("purrkins", Json::MakeArray());
  s.Set("line", line);
  Json button = Json::MakeObject();
  button.Set("name", "PauseButton");
  Json buttons = Json::MakeArray();
  buttons.Push(button);
  s.Set("buttons", buttons);
  return s;
}

}  // namespace

std::string CheckSettingsRoundTrip(const uint8_t* data, size_t size,
                                   const std::filesystem::path& folder) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path file = folder / engine::Settings::kFileName;
  const std::filesystem::path copy = folder / engine::Settings::kCorruptFileName;
  std::error_code ec;
  // The folder may be used for input after input: a copy left by an earlier corrupt one would make
  // a sound input fail below. With the error code, a missing file does not throw.
  std::filesystem::remove(copy, ec);
  // The temporary stream closes at the end of this statement, so the whole input is in the file
  // before Settings opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << input;

  std::map<std::string, std::string> loaded;
  bool corrupt = false;
  {
    // The capture must stand before Settings is built, because the warning about a corrupt file
    // comes while it loads.
    engine::LogCapture capture;
    engine::Settings settings(folder);
    corrupt = capture.Contains(engine::LogLevel::Warning, "corrupt");
    loaded = Snapshot(settings);
    // A key of the input's own under the probe's name goes with the probe.
    const std::string probe = "\x02probe";
    loaded.erase(probe);
    // Setting a key and deleting it again leaves the values as they were but makes the settings
    // write their file, which is what the reload below reads.
    settings.SetInt(probe, 1);
    settings.DeleteKey(probe);
    if (settings.FailedSaves() != 0) return "the rewrite failed";
  }
  if (corrupt && ReadFile(copy) != input) return "the corrupt input was not kept beside";
  if (!corrupt && std::filesystem::exists(copy)) return "a sound input was kept as corrupt";

  engine::LogCapture capture;
  engine::Settings reloaded(folder);
  // Any captured line fails the check, not just a warning about corruption.
  if (!capture.Lines().empty()) return "the rewritten file reads with: " + capture.Lines()[0].text;
  if (Snapshot(reloaded) != loaded) return "the reload differs from the first load";
  return "";
}

std::string CheckScenarioReader(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const app::Json state = SampleState();
  app::Json value;
  // The result is not looked at; the lookup only has to survive the path, whether it leads
  // anywhere or not.
  state.Find(text, value);
  app::ScenarioParse parse = app::ParseScenario(text);
  if (parse.error) {
    // Taken as unsigned, so bytes from 0x80 up count as large instead of negative. Only 0x20 to
    // 0x7e pass, which rules out line breaks too.
    for (unsigned char c : *parse.error)
      if (c < 0x20 || c >= 0x7f) return "the parse error holds a raw byte";
    return "";
  }
  if (parse.commands.empty()) return "a scenario without commands parsed";
  // at(0) throws if the parser let one of these two commands through without an argument, instead
  // of reading past the end.
  for (const app::ScenarioCommand& c : parse.commands)
    if (c.name == "expect" || c.name == "until") state.Find(c.args.at(0), value);
  return "";
}

std::string CheckOptionParser(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"purrkin-wash"};
  std::string current;
  // The program's name is already in args, so stopping above 32 leaves room for 32 arguments; the
  // rest of the input is dropped. Below that limit the bytes after the last NUL make an argument
  // as well, even when there are none: "a" and a NUL give "a" and an empty one.
  for (size_t i = 0; i < size && args.size() <= 32; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (args.size() <= 32) args.push_back(current);
  std::vector<const char*> argv;
  // These pointers reach into the strings of args, which must not change from here on.
  for (const std::string& a : args) argv.push_back(a.c_str());
  const int argc = static_cast<int>(argv.size());
  app::ParsedOptions first = app::ParseOptions(argc, argv.data());
  app::ParsedOptions again = app::ParseOptions(argc, argv.data());
  if (first.error != again.error) return "two parses of one command line differ";
  const app::Options& o = first.options;
  if (first.error) {
    if (first.error->empty()) return "an empty error message";
    // Empty arguments are skipped here because an empty string is found in any message, so a
    // single one would let every error pass.
    for (size_t i = 1; i < args.size(); ++i)
      if (!args[i].empty() && first.error->find(args[i]) != std::string::npos) return "";
    // An empty argument is named as ''.
    for (size_t i = 1; i < args.size(); ++i)
      if (args[i].empty() && first.error->find("''") != std::string::npos) return "";
    return "the error names no argument: " + *first.error;
  }
  if (o.wave && (*o.wave < 0 || *o.wave > app::kLastWave)) return "a wave out of range";
  // One side that is not 0 is enough to count as a size, and then both must be in range: 800 by 0
  // fails.
  const bool sized = o.windowWidth != 0 || o.windowHeight != 0;
  if (sized && (o.windowWidth < app::kMinWindowSide || o.windowHeight < app::kMinWindowSide ||
                o.windowWidth > app::kMaxWindowSide || o.windowHeight > app::kMaxWindowSide))
    return "a window size out of range";
  // NaN compares false with everything, so the test for below 0 would let it through without
  // isfinite.
  if (!std::isfinite(o.screenshotAt) || o.screenshotAt < 0) return "a bad screenshot time";
  if (o.headless && !o.screenshot.empty()) return "a headless screenshot";
  if (app::UsesPlayerProgress(o) &&
      (o.headless || o.offscreen || o.autoplay || !o.scenario.empty()))
    return "a run that is not a plain windowed game uses the player's folder";
  return "";
}

std::string CheckJournalReader(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  std::optional<app::JournalContents> j = app::ReadJournal(bytes, &why);
  if (!j) {
    if (why.empty()) return "a refusal without a reason";
    for (char c : why)
      if (static_cast<unsigned char>(c) < 0x20) return "a reason that is not printable: " + why;
    return "";
  }
  // frames counts the Frame records passed so far, and each record must carry that number. A Frame
  // record closes its own frame: it is stamped 0 itself, and the records after it 1.
  int64_t frames = 0, last = 0;
  for (const app::JournalRecord& r : j->records) {
    if (r.frame < last) return "records out of frame order";
    if (r.frame != frames)
      return "a record stamped with frame " + std::to_string(r.frame) +
             " among the records of frame " + std::to_string(frames);
    last = r.frame;
    if (r.text.size() > app::kJournalMaxText) return "a text longer than a record holds";
    if (r.tag == app::JournalTag::Frame) ++frames;
  }
  if (frames != j->frames) return "a frame count that is not its records'";
  if (j->goodBytes > size) return "more good bytes than the input has";
  // Exactly one of the two must be true, so equal values are the failure.
  if (j->complete == j->endedEarly) return "both complete and cut short, or neither";
  // The header the writer makes of what was read reads back the same.
  std::optional<app::JournalContents> again =
      app::ReadJournal(app::JournalHeaderText(j->header), &why);
  if (!again) return "its own header does not read back: " + why;
  const app::JournalHeader &a = j->header, &b = again->header;
  // The numbers are compared exactly, so a value that the header's text rounds shows up here.
  if (a.seed != b.seed || a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight ||
      a.dpi != b.dpi || a.fixedStep != b.fixedStep || a.fullscreen != b.fullscreen)
    return "its header reads back otherwise";
  return "";
}

}  // namespace fuzz
