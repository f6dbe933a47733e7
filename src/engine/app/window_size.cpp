/*
 * Works out the pixel size a window opens at from the usable display area, keeping no state
 * between calls. ChooseWindowSize starts from the default shape or the asked size scaled down,
 * then raises each side to a minimum that has itself been capped to the area.
 */
#include "engine/app/window_size.h"

#include <algorithm>
#include <cmath>

#include "engine/base/app_description.h"

namespace engine {

WindowSize DefaultWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0)
    return {AppDescription::Current().screenWidth, AppDescription::Current().screenHeight};
  // Whole 9 x 16 steps, so the shape is exact.
  int steps = static_cast<int>(std::floor(usableHeight * kWindowShareOfHeight / kWindowAspectTall));
  // The narrower limit wins: an area of 1920 x 1040 allows 58 steps by height and 213 by width,
  // which gives 522 x 928.
  steps = std::min(steps, usableWidth / kWindowAspectWide);
  steps = std::max(steps, 1);
  return {steps * kWindowAspectWide, steps * kWindowAspectTall};
}

WindowSize MinimumWindowSize(WindowSize minimum, int usableWidth, int usableHeight) {
  if (usableWidth > 0) minimum.width = std::min(minimum.width, usableWidth);
  if (usableHeight > 0) minimum.height = std::min(minimum.height, usableHeight);
  return minimum;
}

WindowSize ChooseWindowSize(WindowSize asked, int usableWidth, int usableHeight,
                            WindowSize minimum) {
  WindowSize size = asked;
  if (asked.width <= 0 || asked.height <= 0) {
    size = DefaultWindowSize(usableWidth, usableHeight);
  } else if (usableWidth > 0 && usableHeight > 0) {
    // The 1.0 keeps a small window from being enlarged. Asked 1000 x 2000 in 1500 x 1000, the
    // scale is 0.5 and the window 500 x 1000.
    const double scale = std::min({1.0, static_cast<double>(usableWidth) / asked.width,
                                   static_cast<double>(usableHeight) / asked.height});
    if (scale < 1.0)
      size = {std::max(1, static_cast<int>(std::floor(asked.width * scale))),
              std::max(1, static_cast<int>(std::floor(asked.height * scale)))};
  }
  const WindowSize least = MinimumWindowSize(minimum, usableWidth, usableHeight);
  return {std::max(size.width, least.width), std::max(size.height, least.height)};
}

}  // namespace engine
