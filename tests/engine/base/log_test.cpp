/*
 * Logs through the Log functions while a LogCapture collects the lines, then checks their number,
 * order, level and text.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Log, FormatsPositionalPlaceholdersAndCapturesLevels) {
  LogCapture capture;
  Log::Info("Loading non-cached audioclip {0} by name", "Sfx/cat3");
  Log::Warning("Invalid duration {0} for ScreenFlash, using {1} instead", -1.5f, 0.25f);
  // The number in the braces picks the argument, so the second one is printed first.
  Log::Error("{1} before {0}", "b", "a");
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].text, "Loading non-cached audioclip Sfx/cat3 by name");
  EXPECT_EQ(capture.Lines()[1].text, "Invalid duration -1.5 for ScreenFlash, using 0.25 instead");
  EXPECT_EQ(capture.Lines()[2].text, "a before b");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Invalid duration"));
  // The text was logged, but as a warning: Contains needs level and text to match.
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "Invalid duration"));
}

TEST(Log, MalformedFormatIsWrittenAsItStandsAndReportedInsteadOfThrowing) {
  // One brace is never closed, the other asks for an argument that was not passed.
  for (const char* format : {"unbalanced {0", "missing argument {3}"}) {
    LogCapture capture;
    Log::Error(format, 1);
    // The complaint comes first as a warning, then the raw format at its own level.
    ASSERT_EQ(capture.Lines().size(), 2u) << format;
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.Lines()[0].text.find(std::string("Malformed log format \"") + format),
              std::string::npos);
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[1].text, format);
  }
}

}  // namespace engine
