#pragma once
// How big the window opens: a portrait 9:16 window, as large as fits in about 90% of the
// display's usable height (the screen less task bars and docks), or the size the player asked
// for; never larger than the usable area, so the title bar and the edges stay on the screen.

namespace engine {

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(WindowSize, WindowSize) = default;
};

inline constexpr float kWindowShareOfHeight = 0.9f;
// The smallest window a desktop player can drag it to, in logical pixels: below about this the
// lessons' words and the buttons can no longer be read.
inline constexpr WindowSize kMinimumWindow{270, 480};
inline constexpr int kWindowAspectWide = 9, kWindowAspectTall = 16;

// The default window for a usable area of usableWidth x usableHeight pixels.
WindowSize DefaultWindowSize(int usableWidth, int usableHeight);
// The smallest window for a usable area: `minimum`, but never larger than a known area.
WindowSize MinimumWindowSize(WindowSize minimum, int usableWidth, int usableHeight);
// The window to open: `asked` (0 x 0 for the default) shrunk, keeping its shape, until it fits
// the usable area, then grown where it is under `minimum` (as the window manager would). An
// unknown usable area (0 x 0) leaves a size as asked and makes the default the screen the app
// describes.
WindowSize ChooseWindowSize(WindowSize asked, int usableWidth, int usableHeight,
                            WindowSize minimum = {});

}  // namespace engine
