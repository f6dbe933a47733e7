/*
 * Turns a live run into a journal of input records and plays such a journal back through a fresh
 * game. While recording, the engine's input callbacks and the driver's commands all pass through
 * Add, which stamps each record with the frame number and whether it came inside a frame. That
 * stamp steers the replay: Run walks the records with the cursor `_next`, and BeginFrame and the
 * temporary full-screen switch advance the same cursor while a frame is running. ApplyHeader has
 * to come before Run, so that the first frame starts from the recorded settings, screen and seed.
 */
#include "app/journal_session.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <thread>
#include <vector>

#include "app/description.h"
#include "app/game.h"
#include "app/game_driver.h"
#include "app/options.h"
#include "core/player_settings.h"
#include "engine/app/sdl_platform.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/base/stop_signal.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/ui/pointer_router.h"
#include "gameplay/purrkin.h"

#ifndef PW_BUILD_TYPE
#define PW_BUILD_TYPE "unknown"
#endif
#ifndef PW_GAME_VERSION
// This goes into each journal's header and is compared on replay, so two builds without a version
// both read "unknown" and raise no warning.
#define PW_GAME_VERSION "unknown"
#endif

namespace app {
namespace {

// Also returned when a replay's screenshot or state dump cannot be written.
constexpr int kExitDiverged = 1;
constexpr int kExitUnreadable = 2;

std::string Hex(uint64_t v) {
  char text[24];
  // The cast makes the argument match %llx even where uint64_t is unsigned long. Sixteen digits
  // and the terminator fit the 24 bytes.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}

// Not owned. Open sets it and Finish clears it; if two recorders are open, it points to the one
// opened last.
JournalRecorder* gActive = nullptr;

// The full-screen switch a replay puts in the window's place: the screen changes the recorded
// switch made at this point of the frame.
class ReplaySwitch {
 public:
  // The old switch is copied in the initialiser list, before the body replaces it. The destructor
  // puts it back, which matters because the switch Run installs captures the replayer and must not
  // outlive that call.
  explicit ReplaySwitch(std::function<bool(bool)> apply)
      : _old(engine::Application::FullScreenSwitch()) {
    engine::Application::SetFullScreenSwitch(std::move(apply));
  }
  ~ReplaySwitch() { engine::Application::SetFullScreenSwitch(_old); }

 private:
  std::function<bool(bool)> _old;
};

}  // namespace

// ---- recording

JournalRecorder::JournalRecorder() = default;

JournalRecorder::~JournalRecorder() {
  // Detaches the tap as well as closing the file; otherwise the engine would keep a pointer to a
  // destroyed recorder.
  Finish("closed");
}

JournalRecorder* JournalRecorder::Active() {
  return gActive;
}

bool JournalRecorder::Open(const std::string& path, const JournalHeader& header,
                           std::string& error) {
  // Registration waits until the file is open, so a failed Open leaves any earlier recorder and
  // tap in place.
  if (!_writer.Open(path, header, error)) return false;
  gActive = this;
  engine::InputTap::SetCurrent(this);
  return true;
}

void JournalRecorder::Finish(const std::string& why) {
  // Both pointers are cleared only if they still name this recorder, so finishing an older one
  // does not detach a newer one. They go before the writer closes, so that no later input reaches
  // a closed file.
  if (gActive == this) gActive = nullptr;
  if (engine::InputTap::Current() == this) engine::InputTap::SetCurrent(nullptr);
  _writer.Close(why);
}

// The one way into the writer. A caller's own inFrame value is overwritten here, and the frame
// number is set before Append so that it belongs to this record.
void JournalRecorder::Add(JournalRecord record) {
  record.inFrame = _inFrame;
  _writer.SetFrame(_frame);
  _writer.Append(record);
}

// A command gets the same stamp as input: one given inside a frame is replayed by BeginFrame, one
// given between frames by Run's main loop.
void JournalRecorder::Command(JournalRecord record) {
  Add(std::move(record));
}

void JournalRecorder::Attach(std::function<uint64_t()> hash) {
  // An empty function only stops the hashing; the starting state below is written just for a real
  // one.
  _hash = std::move(hash);
  if (!_hash) return;
  // The game as the driver finds it once it is made, whatever came before: the screen it
  // reads, the random source it has drawn on meanwhile, and whether the next purrkin made is
  // a mirror image (that alternation runs on for the whole program).
  ScreenSize(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi());
  FullScreen(engine::Application::FullScreen());
  JournalRecord r;
  r.tag = JournalTag::Random;
  r.random = engine::Random::Global().GetState();
  r.number = purrkin::Purrkin::_flip ? 1 : 0;
  Add(r);
}

// The Frame record is written before the counter and flag change, so the first one is stamped
// frame 0, outside a frame, and the input that follows inside it is stamped frame 1. Run depends
// on this: it takes Frame records itself and leaves the in-frame ones after them to BeginFrame.
void JournalRecorder::FrameBegins(float realDt) {
  JournalRecord r;
  r.tag = JournalTag::Frame;
  r.dt = realDt;
  _inFrame = false;
  Add(r);
  ++_frame;
  _inFrame = true;
  _realTime += realDt;
}

void JournalRecorder::FrameEnds() {
  _inFrame = false;
  // The small tolerance lets a sum of steps that falls just short through rounding, such as
  // 0.9999999995, count as the full second.
  if (_realTime + 1e-9 < _nextSecond) return;
  if (_hash) {
    JournalRecord r;
    r.tag = JournalTag::Hash;
    r.second = _nextSecond;
    r.value = _hash();
    Add(r);
  }
  // A long frame can pass several seconds but writes one hash. If the total goes from 0.9 to 3.4,
  // the hash is labelled second 1 and the next is due at 4; seconds 2 and 3 get none.
  _nextSecond = static_cast<uint32_t>(std::floor(_realTime + 1e-9)) + 1;
  _writer.Flush();
}

void JournalRecorder::Pointer(const engine::PointerInput& event) {
  JournalRecord r;
  r.tag = JournalTag::Pointer;
  r.pointer = event;
  Add(r);
}

void JournalRecorder::KeyEvent(engine::Key key, bool down) {
  JournalRecord r;
  r.tag = JournalTag::Key;
  r.number = static_cast<int>(key);
  r.down = down;
  Add(r);
}

void JournalRecorder::Window(engine::WindowEvent event) {
  JournalRecord r;
  r.tag = JournalTag::Window;
  r.number = static_cast<int>(event);
  Add(r);
}

void JournalRecorder::ScreenSize(int width, int height, float dpi) {
  JournalRecord r;
  r.tag = JournalTag::Screen;
  // A size below 1 is recorded as 1 and a dpi that is not positive as 96, so a replay never sets
  // an empty screen from these records.
  r.number = std::max(width, 1);
  r.height = std::max(height, 1);
  r.dpi = dpi > 0 ? dpi : 96;
  Add(r);
}

void JournalRecorder::FullScreen(bool on) {
  JournalRecord r;
  r.tag = JournalTag::FullScreen;
  r.down = on;
  Add(r);
}

void JournalRecorder::Click(const std::string& buttonName) {
  JournalRecord r;
  r.tag = JournalTag::Click;
  r.text = buttonName;
  Add(r);
}

JournalHeader CurrentJournalHeader(const std::string& mode, uint64_t seed,
                                   const std::string& start) {
  JournalHeader h;
  h.game = PW_GAME_VERSION;
  h.build = PW_BUILD_TYPE;
  h.mode = mode;
  h.seed = seed;
  h.start = start;
  h.screenWidth = engine::Screen::Width();
  h.screenHeight = engine::Screen::Height();
  h.dpi = engine::Screen::Dpi();
  h.fullscreen = engine::Application::FullScreen();
  h.fixedStep = engine::Time::FixedDeltaTime();
  const engine::Settings& store = engine::Settings::Current();
  for (const std::string& key : store.Keys()) {
    JournalHeader::Setting s;
    s.key = key;
    // The store is asked for text with an unlikely default; getting that default back marks the
    // key as an integer, which is then read with GetInt.
    const std::string text = store.GetString(key, "\x01");
    if (text == "\x01") {
      s.intValue = store.GetInt(key, 0);
    } else {
      s.isInt = false;
      s.text = text;
    }
    h.settings.push_back(std::move(s));
  }
  return h;
}

// ---- the kept journals

std::filesystem::path JournalsFolder(const std::filesystem::path& dataFolder) {
  return dataFolder / "journals";
}

// Two limits apply at once. With keep 3 and a cap of 8 MiB, three files of 2.5 MiB are one too
// many, so the oldest goes; the 5 MiB left plus about 2.67 MiB of room fits, and the loop stops.
// If the folder cannot be read, the list is empty and the result is 0.
int MakeRoomForJournal(const std::filesystem::path& folder, int keep, uintmax_t cap) {
  std::error_code ec;
  struct Kept {
    std::filesystem::path path;
    std::filesystem::file_time_type time;
    uintmax_t size;
  };
  std::vector<Kept> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".journal") continue;
    kept.push_back({entry.path(), entry.last_write_time(ec), entry.file_size(ec)});
  }
  // Oldest first; the names (the time they began) break ties.
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
    return a.time != b.time ? a.time < b.time : a.path < b.path;
  });
  uintmax_t total = 0;
  for (const Kept& k : kept) total += k.size;
  int removed = 0;
  const uintmax_t room = cap / 3;  // what the new one may grow to
  size_t first = 0;
  // The count is compared as a signed int: with keep 0 the limit is -1 and every journal goes,
  // where an unsigned limit would wrap to a huge number.
  while (first < kept.size() &&
         (static_cast<int>(kept.size() - first) > keep - 1 || total + room > cap)) {
    std::filesystem::remove(kept[first].path, ec);
    total -= kept[first].size;
    ++first;
    ++removed;
  }
  return removed;
}

std::filesystem::path NewJournalPath(const std::filesystem::path& folder) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char name[64];
  // Zero-padded fields from year to second make names sort by start time, which the tie-break in
  // MakeRoomForJournal uses. The process id separates two runs begun in the same second. tm_year
  // counts from 1900 and tm_mon from 0.
  std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%d.journal", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(::getpid()));
  return folder / name;
}

std::unique_ptr<JournalRecorder> StartJournal(const Options& o) {
  std::string path = o.record;
  if (path.empty()) {
    // Only a game in a window keeps journals of its own; the other runs record when asked.
    const bool window = !o.headless && !o.offscreen && o.scenario.empty();
    const std::filesystem::path data = engine::Settings::Current().Folder();
    if (!window || data.empty() || !Vantrel::PlayerSettings::KeepJournals()) return nullptr;
    const std::filesystem::path folder = JournalsFolder(data);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      engine::Log::Warning("No input journal for this run: cannot make {0} ({1})", folder.string(),
                           ec.message());
      return nullptr;
    }
    // Runs before the new file exists, so the new journal is neither counted nor removed: at most
    // two old ones stay and it becomes the third.
    MakeRoomForJournal(folder, kKeptJournals, kJournalsCap);
    path = NewJournalPath(folder).string();
  }
  // The first match wins: a scenario that is also headless is recorded as "scenario". RunReplay
  // compares against that exact word to decide whether to watch the bowl.
  const std::string mode = !o.scenario.empty() ? "scenario"
                           : o.headless        ? "headless"
                           : o.offscreen       ? "offscreen"
                                               : "window";
  // An explicit wave comes before the autoplay case, so wave 4 with headless autoplay gives "wave
  // 4", not "wave 0".
  const std::string start = !o.scenario.empty()        ? "scenario " + o.scenario
                            : o.wave                   ? "wave " + std::to_string(*o.wave)
                            : o.autoplay && o.headless ? "wave 0"
                                                       : "boot";
  auto recorder = std::make_unique<JournalRecorder>();
  std::string why;
  // A run without a seed option is recorded with seed 1, and ApplyHeader seeds the replay with
  // that number.
  if (!recorder->Open(path, CurrentJournalHeader(mode, o.seed.value_or(1), start), why)) {
    engine::Log::Warning("No input journal for this run: {0}", why);
    return nullptr;
  }
  // The same third of the cap that MakeRoomForJournal kept free. A file named by the record option
  // gets no cap here.
  if (o.record.empty()) recorder->Writer().SetByteCap(kJournalsCap / 3);
  recorder->Writer().InstallCrashFlush("purrkin-wash: this run's input journal is " + path + "\n");
  engine::Log::Info("Recording the input journal to {0}", path);
  return recorder;
}

// ---- replay

JournalReplayer::JournalReplayer(JournalContents contents) : _j(std::move(contents)) {}

JournalReplayer::~JournalReplayer() = default;

// Writes into whichever settings store is current, so RunReplay swaps in the in-memory one first.
// Integers go through the driver; text goes straight to the store.
void JournalReplayer::ApplyHeader(GameDriver& driver) {
  const JournalHeader& h = _j.header;
  for (const JournalHeader::Setting& s : h.settings) {
    if (s.isInt)
      driver.SetSetting(s.key, s.intValue);
    else
      engine::Settings::Current().SetString(s.key, s.text);
  }
  engine::Application::NotifyFullScreen(h.fullscreen);
  engine::Screen::Set(h.screenWidth, h.screenHeight, h.dpi);
  driver.Seed(h.seed);
}

// Screen and full-screen records are held back because the switch installed by Run must consume
// them at the moment the game flips it.
bool JournalReplayer::AtInFrameInput() const {
  if (_next >= _j.records.size()) return false;
  const JournalRecord& r = _j.records[_next];
  return r.inFrame && r.tag != JournalTag::Screen && r.tag != JournalTag::FullScreen;
}

// Runs during driver.Frame, once Run has added this object to the world. It stops at the first
// record from outside a frame, so it cannot take the next frame's input. Without a driver, that is
// outside Run, it does nothing.
void JournalReplayer::BeginFrame(float) {
  if (!_driver) return;
  while (AtInFrameInput()) Apply(_j.records[_next++], *_driver);
}

void JournalReplayer::Apply(const JournalRecord& r, GameDriver& driver) {
  switch (r.tag) {
    case JournalTag::Pointer:
      engine::Input::QueuePointer(r.pointer);
      break;
    case JournalTag::Key:
      engine::Input::QueueKey(static_cast<engine::Key>(r.number), r.down);
      break;
    case JournalTag::Window:
      engine::Application::NotifyWindowEvent(static_cast<engine::WindowEvent>(r.number));
      break;
    case JournalTag::Screen:
      engine::Screen::Set(r.number, r.height, r.dpi);
      break;
    case JournalTag::FullScreen:
      engine::Application::NotifyFullScreen(r.down);
      break;
    case JournalTag::Click:
      engine::PointerRouter::ClickButton(r.text);
      break;
    case JournalTag::Seed:
      driver.Seed(r.value);
      break;
    case JournalTag::Setting:
      driver.SetSetting(r.text, r.number);
      break;
    case JournalTag::Boot:
      driver.Boot();
      break;
    case JournalTag::Wave:
      driver.StartWave(r.number);
      break;
    case JournalTag::Scene:
      driver.LoadScene(r.text);
      break;
    case JournalTag::Random:
      engine::Random::Global().SetState(r.random);
      purrkin::Purrkin::_flip = r.number != 0;
      break;
    // These carry nothing to apply; Run handles Frame, Hash and End itself before it would call
    // this.
    case JournalTag::Frame:
    case JournalTag::SameFrame:
    case JournalTag::Hash:
    case JournalTag::End:
      break;
  }
}

int JournalReplayer::Run(RealGameDriver& driver, engine::World& world, std::ostream& out,
                         const ReplayOptions& options) {
  _driver = &driver;
  world.AddSystem(this);
  // A switch the game flips inside a frame (the settings' full-screen switch) finds the screen
  // the recorded window gave it at that point.
  ReplaySwitch screenSwitch([this](bool on) {
    bool switched = false;
    // Takes the whole row of screen and full-screen records, so the new size and state arrive
    // together. The answer is the resulting state, which can differ from the requested `on` if the
    // recorded window did not follow the request.
    while (_next < _j.records.size() && _j.records[_next].inFrame &&
           (_j.records[_next].tag == JournalTag::Screen ||
            _j.records[_next].tag == JournalTag::FullScreen)) {
      Apply(_j.records[_next++], *_driver);
      switched = true;
    }
    // A run without a window had no switch: the state simply took the choice.
    return switched ? engine::Application::FullScreen() : on;
  });
  const auto started = std::chrono::steady_clock::now();
  double realTime = 0;
  uint32_t checked = 0;
  int64_t frames = 0;
  int code = 0;
  std::string endedOn;
  bool stopped = false;
  while (_next < _j.records.size()) {
    // The cursor moves on before the record is handled, so when driver.Frame calls BeginFrame it
    // already points at the first record after this Frame.
    const JournalRecord& r = _j.records[_next++];
    if (r.tag == JournalTag::End) {
      endedOn = r.text;
      break;
    }
    if (r.tag == JournalTag::Hash) {
      // The recorder hashes at the end of a frame, before any input that follows it, and this
      // record's place in the list makes the comparison fall at the same point.
      const uint64_t now = driver.StateDigest();
      if (now != r.value) {
        out << "replay diverged at second " << r.second << " (frame " << frames
            << "): the state hashes " << Hex(now) << ", the journal has " << Hex(r.value) << "\n";
        code = kExitDiverged;
        break;
      }
      ++checked;
      continue;
    }
    if (r.tag != JournalTag::Frame) {
      Apply(r, driver);
      continue;
    }
    // Signals and the quit request are looked at only before a new frame, so a frame is never cut
    // in half. A quit leaves the code at 0.
    if (int signal = engine::StopSignal()) {
      code = engine::StopExitCode(signal);
      stopped = true;
      break;
    }
    if (options.quit && options.quit()) {
      stopped = true;
      break;
    }
    driver.Frame(r.dt);
    ++frames;
    realTime += r.dt;
    // Anything of the frame's own that it did not take (it happens when the replay diverges).
    while (AtInFrameInput()) Apply(_j.records[_next++], driver);
    if (options.afterFrameFullscreen)
      Vantrel::PlayerSettings::NoteFullscreen(engine::Application::FullScreen());
    // Measured in recorded time, not wall time, with a tolerance for the summed steps. The first
    // frame to reach the moment ends the replay, whether or not the picture could be written.
    if (!options.screenshot.empty() && realTime + 1e-6 >= options.screenshotAt) {
      std::string why;
      if (!driver.Screenshot(options.screenshot, why)) {
        out << "replay: " << (why.empty() ? "this run does not draw" : why) << "\n";
        code = kExitDiverged;
      }
      stopped = true;
      break;
    }
    if (options.realPace) {
      // Waits for a moment counted from the start, not for a step's length, so delays do not add
      // up: after 2 s of recorded steps it aims at start + 2 s, and a late frame is followed by
      // shorter waits.
      std::this_thread::sleep_until(started +
                                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(realTime)));
    }
  }
  // Every way out of the loop is a break, so this runs each time and the world is not left calling
  // a replayer that may be gone.
  world.RemoveSystem(this);
  _driver = nullptr;
  // A non-zero code adds no summary: a divergence or failed screenshot has already written its
  // line, and a signal shows only in the exit code.
  if (code != 0 || stopped) {
    if (code == 0)
      out << "replay stopped at frame " << frames << " (" << Seconds(realTime) << "), " << checked
          << " seconds matched\n";
    return code;
  }
  if (_j.complete) {
    out << "replay matched the journal to its end: " << frames << " frames (" << Seconds(realTime)
        << "), " << checked << " seconds checked";
    if (!endedOn.empty()) out << "; the run ended: " << endedOn;
    out << "\n";
  } else {
    out << "the journal ends early, after frame " << frames << " (" << Seconds(realTime)
        << "): the recorded run stopped there; " << checked
        << " seconds checked, all matched up to it\n";
  }
  return 0;
}

int RunReplay(const Options& o) {
  std::string why;
  std::optional<JournalContents> journal = LoadJournal(o.replay, &why);
  if (!journal) {
    std::cerr << "purrkin-wash: " << o.replay << ": " << why << "\n";
    return kExitUnreadable;
  }
  const JournalHeader& h = journal->header;
  if (h.game != PW_GAME_VERSION)
    engine::Log::Warning("The journal was recorded by version {0} of the game; this is {1}", h.game,
                         PW_GAME_VERSION);
  // A replay never touches the player's files: its settings live in memory.
  engine::Settings::SetCurrent({});
  const bool drawing = !o.headless;
  // An offscreen run makes the Game headless, yet it still opens a platform below and clears the
  // Application's headless flag, because it draws.
  Game game({.headless = !drawing || o.offscreen, .mute = o.mute, .verbose = o.verbose});
  std::unique_ptr<engine::SdlPlatform> platform;
  if (drawing) {
    engine::Application::SetHeadless(false);
    platform = std::make_unique<engine::SdlPlatform>();
    engine::WindowOptions window;
    window.offscreen = o.offscreen;
    // A size from the command line wins over the recorded one for the window only; ApplyHeader
    // later sets engine::Screen to the recorded size either way.
    window.width = o.windowWidth > 0 ? o.windowWidth : h.screenWidth;
    window.height = o.windowHeight > 0 ? o.windowHeight : h.screenHeight;
    window.minimum = engine::WindowSize{};
    if (!platform->Open(window)) {
      std::cerr << platform->Error() << "\n";
      return engine::kExitNoDisplay;
    }
    platform->SetInputEnabled(false);  // the journal plays, not whoever sits at the window
  } else {
    engine::Application::SetHeadless(true);
  }
  // The platform pointer is null in a headless replay. The driver is declared after the game and
  // platform, so it is destroyed before them.
  RealGameDriver driver(game, platform.get());
  // A scenario's run watched the bowl for its state's `bowl` fields; its replay does too.
  driver.WatchBowl(h.mode == "scenario");
  JournalReplayer replayer(std::move(*journal));
  replayer.ApplyHeader(driver);
  ReplayOptions options;
  // Only a visible window is slowed to real time; headless, offscreen and screenshot replays run
  // as fast as they can.
  options.realPace = drawing && !o.offscreen && o.screenshot.empty();
  options.screenshot = o.screenshot;
  options.screenshotAt = o.screenshotAt;
  options.afterFrameFullscreen = h.mode == "window" || h.mode == "offscreen";
  if (platform) options.quit = [&platform] { return platform->QuitRequested(); };
  int code = replayer.Run(driver, game.App().world(), std::cout, options);
  // The dump is written after a divergence too, showing the state where the replay stopped. A
  // failed dump changes the exit code only if it was still 0.
  if (!o.dumpState.empty()) {
    if (!driver.DumpState(o.dumpState, why)) {
      std::cerr << "purrkin-wash: " << why << "\n";
      if (code == 0) code = kExitDiverged;
    }
  }
  return code;
}

}  // namespace app
