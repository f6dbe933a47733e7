#include "engine/base/log.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Log, FormatsPositionalPlaceholdersAndCapturesLevels) {
  LogCapture capture;
  Log::Info("Loading non-cached audioclip {0} by name", "Sfx/cat3");
  Log::Warning("Invalid duration {0} for ScreenFlash, using {1} instead", -1.5f, 0.25f);
  Log::Error("{1} before {0}", "b", "a");
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].text, "Loading non-cached audioclip Sfx/cat3 by name");
  EXPECT_EQ(capture.Lines()[1].text, "Invalid duration -1.5 for ScreenFlash, using 0.25 instead");
  EXPECT_EQ(capture.Lines()[2].text, "a before b");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Invalid duration"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "Invalid duration"));
}

TEST(Log, MalformedFormatIsWrittenAsItStandsInsteadOfThrowing) {
  LogCapture capture;
  Log::Error("unbalanced {0", 1);
  Log::Error("missing argument {3}", 1);
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].text, "unbalanced {0");
  EXPECT_EQ(capture.Lines()[1].text, "missing argument {3}");
}

}  // namespace engine
