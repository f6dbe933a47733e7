#pragma once
// SIGINT and SIGTERM as a request to end the run: the handler only notes the signal, and each
// run loop looks at it between frames, so a run ends through its normal path (the state dump
// written, the journal flushed) with the exit code 128 + the signal's number. A second signal
// of the same kind ends the process at once.

namespace engine {

// Installs the handlers (again after a signal took them).
void CatchStopSignals();
// The signal that asked the run to end, or 0.
int StopSignal();
// The exit code for a run a signal ended: 128 + its number, as shells report it.
int StopExitCode(int signal);
// Forgets a noted signal (for tests that raise one).
void ClearStopSignal();

}  // namespace engine
