#pragma once
// Errors the window system reports about a request (on X11: another program unmapped or
// destroyed a window the game was still asking about). Xlib's default handler ends the process
// for each; the game logs them and goes on, since none of them is about its own state.

namespace engine {

// Installs the logging handler for the display SDL opened; a no-op without X11.
void LogWindowSystemErrors();
// Errors logged since the handler was installed.
long WindowSystemErrors();

}  // namespace engine
