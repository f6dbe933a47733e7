// journal_bench: what the input journal costs and weighs, and how fast a journal replays.
//
// A person's game (the bot at the `decent` skill: one finger, a person's pace) plays the real
// "MainScene" from the first wave for MINUTES of play, recorded. Every call into the recorder
// (each input event, each frame's start and end with the second's state hash and the flush) is
// timed in thread CPU time, beside each whole frame's thread CPU time: the recorder's share of
// the frame (goal <= 1 %). The frames step as a window's do, each its own measured length
// (1/60 s with a little jitter), so every frame carries its own step as in a window; the
// journal's size per minute of that play is the second figure (goal <= 100 KB). Then the game
// itself replays the journal headless, and its wall time against the play's real time is the
// third (goal >= 10 x real time).
//
//   build/bench/journal_bench [--minutes M]
#include <time.h>
#include <x86intrin.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/description.h"
#include "app/game.h"
#include "app/game_driver.h"
#include "app/journal_session.h"
#include "bench/goal.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/scene/application.h"

namespace {

double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The time stamp counter: a read costs a few nanoseconds, where the thread's CPU clock is a
// system call that would cost more than the recorder itself.
uint64_t Ticks() {
  return __rdtsc();
}

// Times every call it passes on to the recorder in ticks (a preempted call counts whole: an
// upper bound).
class TimedTap final : public engine::InputTap {
 public:
  explicit TimedTap(app::JournalRecorder& r) : _r(r) {}
  uint64_t ticks = 0;

  void FrameBegins(float dt) override {
    Time([&] { _r.FrameBegins(dt); });
  }
  void FrameEnds() override {
    Time([&] { _r.FrameEnds(); });
  }
  void Pointer(const engine::PointerInput& e) override {
    Time([&] { _r.Pointer(e); });
  }
  void KeyEvent(engine::Key k, bool down) override {
    Time([&] { _r.KeyEvent(k, down); });
  }
  void Window(engine::WindowEvent e) override {
    Time([&] { _r.Window(e); });
  }
  void ScreenSize(int w, int h, float dpi) override {
    Time([&] { _r.ScreenSize(w, h, dpi); });
  }
  void FullScreen(bool on) override {
    Time([&] { _r.FullScreen(on); });
  }
  void Click(const std::string& name) override {
    Time([&] { _r.Click(name); });
  }

 private:
  template <typename F>
  void Time(F f) {
    const uint64_t start = Ticks();
    f();
    ticks += Ticks() - start;
  }
  app::JournalRecorder& _r;
};

}  // namespace

int main(int argc, char** argv) {
  double minutes = 3;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--minutes") minutes = std::strtod(argv[i + 1], nullptr);
  app::DescribeGame();
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  engine::Settings::SetCurrent({});
  engine::Application::SetHeadless(true);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("journal_bench-" + std::to_string(::getpid()));

  app::JournalRecorder recorder;
  std::string why;
  if (!recorder.Open(path.string(), app::CurrentJournalHeader("headless", 1, "wave 0"), why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  TimedTap timed(recorder);
  engine::InputTap::SetCurrent(&timed);
  double frameUs = 0, realSeconds = 0;
  long frames = 0;
  {
    app::Game game;
    app::RealGameDriver driver(game, nullptr);
    driver.SetBot(app::BotSkill::Decent, 1);
    driver.StartWave(0);
    std::mt19937 jitter(5);
    std::normal_distribution<float> step(1.0f / 60.0f, 0.0004f);
    while (realSeconds < minutes * 60 && !driver.GameOverOrWon()) {
      const float dt = std::max(0.005f, step(jitter));
      const double start = ThreadCpuUs();
      driver.AutoplayStep(dt, app::BotSkill::Decent);
      frameUs += ThreadCpuUs() - start;
      realSeconds += dt;
      ++frames;
    }
    driver.StopAutoplay();
  }
  engine::InputTap::SetCurrent(nullptr);
  recorder.Finish("exit 0");
  // Ticks to microseconds, against the steady clock over a tenth of a second.
  const auto t0 = std::chrono::steady_clock::now();
  const uint64_t k0 = Ticks();
  while (std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(100)) {
  }
  const double ticksPerUs =
      static_cast<double>(Ticks() - k0) /
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  const double recorderUs = static_cast<double>(timed.ticks) / ticksPerUs;
  const double bytes = static_cast<double>(std::filesystem::file_size(path));
  const double share = 100.0 * recorderUs / frameUs;
  std::printf(
      "journal_bench: %ld frames, %.1f s of play; a frame %.1f us of CPU, the recorder "
      "%.3f us of it; the journal %.0f bytes\n",
      frames, realSeconds, frameUs / frames, recorderUs / frames, bytes);
  bench::Goal("journal_bench recording's share of a frame", share, 1, " %");
  bench::Goal("journal_bench journal per minute of play", bytes / 1024 / (realSeconds / 60), 100,
              " KB");

  // The game replays it headless, a process of its own, as a bug report's reader would.
  const std::string command =
      std::string("'") + PW_GAME_BINARY + "' --headless --replay '" + path.string() + "'";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove(path);
  if (status != 0) {
    std::fprintf(stderr, "journal_bench: the replay did not match (%d)\n", status);
    return 1;
  }
  bench::Goal("journal_bench headless replay against real time", realSeconds / wall, 10, " x",
              bench::Better::Higher);
  return 0;
}
