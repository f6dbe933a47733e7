#include "engine/base/stop_signal.h"

#include <signal.h>

namespace engine {
namespace {

volatile sig_atomic_t noted = 0;

void Note(int signal) {
  noted = signal;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  // A second Ctrl+C finds the default action back and ends a run that does not stop.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
  return noted;
}

int StopExitCode(int signal) {
  return 128 + signal;
}

void ClearStopSignal() {
  noted = 0;
}

}  // namespace engine
