#pragma once
// Recording a run into an input journal (app/journal.h) and playing one back.
//
// The recorder listens where input crosses into the game (engine::InputTap): the window's or a
// scenario's pointers, keys and window events between frames, the bot's inside them, the
// screen's size, and each frame's real time step; the driver adds its own commands (seed,
// settings, scene loads). After the frame that reaches each whole second of real time it writes
// the driver's digest of the game state (RealGameDriver::StateDigest), and it flushes at least
// that often.
//
// The replayer feeds the same records to a fresh game in the same places and compares the
// hashes: 0 when the run matched to its end, 1 at the first second that differs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/journal.h"
#include "engine/scene/input_tap.h"
#include "engine/scene/world.h"

namespace app {

class GameDriver;
class RealGameDriver;
struct Options;

class JournalRecorder final : public engine::InputTap {
 public:
  JournalRecorder();
  ~JournalRecorder() override;

  // Opens the file and becomes the process's input tap; false with the reason.
  bool Open(const std::string& path, const JournalHeader& header, std::string& error);
  // What hashes the state each second: the driver's, once it exists (which also notes where
  // the random source stands then); empty when it goes.
  void Attach(std::function<uint64_t()> hash);
  // A command of the driver's: seed, setting, boot, wave, scene.
  void Command(JournalRecord record);
  // Writes the end record with why the run ended and closes the file.
  void Finish(const std::string& why);
  const std::string& Path() const { return _writer.Path(); }
  JournalWriter& Writer() { return _writer; }
  int64_t Frames() const { return _frame; }

  // The recorder that is the tap now, if any.
  static JournalRecorder* Active();

  void FrameBegins(float realDt) override;
  void FrameEnds() override;
  void Pointer(const engine::PointerInput& event) override;
  void KeyEvent(engine::Key key, bool down) override;
  void Window(engine::WindowEvent event) override;
  void ScreenSize(int width, int height, float dpi) override;
  void FullScreen(bool on) override;
  void Click(const std::string& buttonName) override;

 private:
  void Add(JournalRecord record);

  JournalWriter _writer;
  std::function<uint64_t()> _hash;
  int64_t _frame = 0;
  bool _inFrame = false;
  double _realTime = 0;
  uint32_t _nextSecond = 1;
};

// The header of a run about to start: the settings store's values, the seed, the screen.
JournalHeader CurrentJournalHeader(const std::string& mode, uint64_t seed,
                                   const std::string& start);

// Where a run in a window keeps its journal without --record: FOLDER/journals, holding the
// journals of the last kKeptJournals runs in at most kJournalsCap bytes.
inline constexpr int kKeptJournals = 3;
inline constexpr uintmax_t kJournalsCap = 8u * 1024 * 1024;
std::filesystem::path JournalsFolder(const std::filesystem::path& dataFolder);
// Removes the oldest journals in FOLDER so that KEEP - 1 remain and, with the one about to be
// written (which may grow to a third of CAP), they stay within CAP. Returns how many it removed.
int MakeRoomForJournal(const std::filesystem::path& folder, int keep, uintmax_t cap);
// A new journal's name in FOLDER: the time (UTC) and the process id.
std::filesystem::path NewJournalPath(const std::filesystem::path& folder);

// Starts the journal a run records, if any: --record FILE, else for a game in a window whose
// settings allow it ("keep_journals", on when absent) a new file in the journals folder. Logs
// where it goes. nullptr when the run records nothing (or the file cannot be made: logged).
std::unique_ptr<JournalRecorder> StartJournal(const Options& options);

struct ReplayOptions {
  bool realPace = false;   // a window: frames at the pace they were recorded
  std::string screenshot;  // write the frame at `screenshotAt` seconds and stop
  float screenshotAt = 1;
  bool afterFrameFullscreen = false;  // the window loop's own note after each frame
  std::function<bool()> quit;         // the window was closed
};

class JournalReplayer final : public engine::EngineSystem {
 public:
  explicit JournalReplayer(JournalContents contents);
  ~JournalReplayer() override;

  const JournalContents& Contents() const { return _j; }
  // Sets up what the header says before the first frame (through the driver, so that a run
  // that records records it too): the settings, the seed, the screen, the full-screen state.
  void ApplyHeader(GameDriver& driver);
  // Plays every record through DRIVER, writing how it went to OUT; 0 matched to the end (or to
  // where a cut-short journal stops), 1 diverged, 128 + N when signal N stopped it.
  int Run(RealGameDriver& driver, engine::World& world, std::ostream& out,
          const ReplayOptions& options = {});

  // Inside a frame: the inputs the bot gave at this point of the recorded frame.
  void BeginFrame(float realDt) override;

 private:
  void ApplyBetween(GameDriver& driver);
  void Apply(const JournalRecord& r, GameDriver& driver);
  bool AtInFrameInput() const;

  JournalContents _j;
  size_t _next = 0;
  GameDriver* _driver = nullptr;
};

// `purrkin-wash --replay FILE`: the exit code (2 for a journal it cannot read).
int RunReplay(const Options& options);

}  // namespace app
