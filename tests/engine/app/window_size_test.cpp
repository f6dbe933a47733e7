#include "engine/app/window_size.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowSize, TheDefaultIsTheLargestPortraitWindowInNinetyPercentOfTheUsableHeight) {
  const struct {
    int usableWidth, usableHeight;
    WindowSize expected;
  } cases[] = {
      {1366, 740, {369, 656}},   // a laptop, less its panel: 576 x 1024 would not fit
      {1280, 1024, {513, 912}},  // a 5:4 screen without a panel
      {1920, 1050, {531, 944}}, {3840, 2110, {1062, 1888}},
      {400, 2000, {396, 704}},  // narrow: the width decides
      {0, 0, {576, 1024}},      // no display to ask: the phone-like size
  };
  for (const auto& c : cases) {
    WindowSize got = DefaultWindowSize(c.usableWidth, c.usableHeight);
    EXPECT_EQ(got, c.expected) << c.usableWidth << "x" << c.usableHeight << " gave " << got.width
                               << "x" << got.height;
    EXPECT_EQ(got.width * 16, got.height * 9);
    if (c.usableHeight > 0) {
      EXPECT_LE(got.height, c.usableHeight * 0.9f);
    }
  }
}

TEST(WindowSize, AnAskedSizeIsKeptOrShrunkToTheUsableAreaInItsShape) {
  const struct {
    WindowSize asked;
    int usableWidth, usableHeight;
    WindowSize expected;
  } cases[] = {
      {{576, 1024}, 1366, 740, {416, 740}},
      {{800, 600}, 1366, 740, {800, 600}},
      {{2000, 1000}, 1366, 740, {1366, 683}},
      {{576, 1024}, 0, 0, {576, 1024}},  // nothing known: as asked
      {{0, 0}, 1366, 740, {369, 656}},   // nothing asked: the default
  };
  for (const auto& c : cases) {
    WindowSize got = ChooseWindowSize(c.asked, c.usableWidth, c.usableHeight);
    EXPECT_EQ(got, c.expected) << c.asked.width << "x" << c.asked.height << " gave " << got.width
                               << "x" << got.height;
  }
}

// Below the desktop's minimum nothing can be read: a smaller window asked for, or one shrunk to
// a small screen, grows to it where it is short, but never past the usable area.
TEST(WindowSize, AWindowUnderTheMinimumGrowsToItWithinTheUsableArea) {
  EXPECT_EQ(kMinimumWindow, (WindowSize{270, 480}));
  const struct {
    WindowSize asked;
    int usableWidth, usableHeight;
    WindowSize expected;
  } cases[] = {
      {{150, 150}, 1366, 740, {270, 480}},
      {{576, 1024}, 1366, 740, {416, 740}},   // already over it
      {{2000, 100}, 1366, 740, {1366, 480}},  // shrunk to the width, then grown in height
      {{150, 150}, 0, 0, {270, 480}},         // nothing known: the minimum still holds
      {{150, 150}, 240, 400, {240, 400}},     // a screen under the minimum: all of it
      {{0, 0}, 240, 400, {240, 400}},         // the default on that screen
  };
  for (const auto& c : cases) {
    WindowSize got = ChooseWindowSize(c.asked, c.usableWidth, c.usableHeight, kMinimumWindow);
    EXPECT_EQ(got, c.expected) << c.asked.width << "x" << c.asked.height << " gave " << got.width
                               << "x" << got.height;
  }
}

}  // namespace
}  // namespace engine
