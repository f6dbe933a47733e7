// x_storm TITLE CYCLES: unmaps and maps the window titled TITLE CYCLES times as fast as the X
// server takes it, as a misbehaving task switcher would. Exits 0 when done, 2 when the window
// never shows up.

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "x_window.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: x_storm TITLE CYCLES\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  // Errors on a window that went away are expected here; this tool carries on.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Window window = 0;
  for (int tries = 0; tries < 200 && !window; ++tries) {
    window = x11tools::FindWindow(display, DefaultRootWindow(display), argv[1]);
    if (!window) usleep(50000);
  }
  if (!window) return 2;
  const int cycles = std::atoi(argv[2]);
  for (int i = 0; i < cycles; ++i) {
    XUnmapWindow(display, window);
    XMapWindow(display, window);
    // A pause of 0 still yields to the window manager, which is what lets the two race.
    XFlush(display);
    usleep(0);
  }
  XSync(display, False);
  XCloseDisplay(display);
  std::printf("x_storm: %d cycles\n", cycles);
  return 0;
}
