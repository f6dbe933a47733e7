// x_flood TITLE SECONDS RATE: floods the window titled TITLE with pointer input through XTest
// for SECONDS: RATE events a second, moves with a left click every eighth event, as a stuck
// mouse or a fuzzing tool would. It stays inside the middle of the window (the washer in play),
// away from the buttons, so the game keeps playing instead of being clicked out of its scene.
// Exits 0 when done, 2 when the window never shows up.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "x11/x_window.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: x_flood TITLE SECONDS RATE\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  Window window = 0;
  for (int tries = 0; tries < 200 && !window; ++tries) {
    window = x11tools::FindWindow(display, DefaultRootWindow(display), argv[1]);
    if (!window) usleep(50000);
  }
  if (!window) return 2;
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  Window child = 0;
  int left = 0, top = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
  const double seconds = std::atof(argv[2]);
  const long rate = std::atol(argv[3]);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  long sent = 0;
  for (;;) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (elapsed >= seconds) break;
    // Catch up to the rate in small bursts.
    for (long due = static_cast<long>(elapsed * rate); sent < due; ++sent) {
      int x = left + attributes.width / 5 + static_cast<int>(sent * 7 % (attributes.width * 3 / 5));
      int y = top + attributes.height * 45 / 100 +
              static_cast<int>(sent * 13 % (attributes.height * 33 / 100));
      XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
      if (sent % 8 == 7) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        sent += 2;
      }
    }
    XFlush(display);
    usleep(1000);
  }
  XSync(display, False);
  XCloseDisplay(display);
  std::printf("x_flood: %ld events in %.1f s\n", sent, seconds);
  return 0;
}
