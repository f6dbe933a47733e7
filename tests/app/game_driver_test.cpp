/*
 * Checks the driver that runs scenario text against a real Game: key names, the time a click
 * takes, single-path lookups and the key layout of the state. All but the key test go through a
 * ScenarioRunner, whose error stream is printed when a run fails. The layout test flattens the
 * JSON state into paths and compares them as text, so a renamed, added, dropped or moved key fails
 * it.
 */
#include "app/game_driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/key_names.h"
#include "app/scenario.h"

namespace app {
namespace {

// Walks the name table itself, so a name added there without support in the driver fails here;
// EXPECT lets one run report every refused name.
TEST(RealGameDriver, PressesEveryKeyNameTheScenarioParserAccepts) {
  Game game;
  RealGameDriver driver(game, nullptr);
  for (std::string_view name : kKeyNames) EXPECT_TRUE(driver.Key(std::string(name))) << name;
}

// Runs scenario text against the real game; the runner keeps its frametime between calls.
int RunText(ScenarioRunner& runner, const std::string& text) {
  ScenarioParse parse = ParseScenario(text);
  // The message is built only when the check fails, so the error is dereferenced only when there
  // is one.
  EXPECT_FALSE(parse.error) << *parse.error;
  return runner.Run(parse.commands);
}

TEST(RealGameDriver, AClickTakesTwoFramesOfTheScenariosFrameTime) {
  Game game;
  RealGameDriver driver(game, nullptr);
  std::ostringstream out, err;
  ScenarioRunner runner(driver, out, err);
  ASSERT_EQ(RunText(runner, "boot\nuntil scene == \"MenuScene\" timeout 30\nframetime 0.05\n"), 0)
      << err.str();
  // Read after the boot, so that only the click's own frames lie between the two readings.
  double before = driver.RealTime();
  ASSERT_EQ(RunText(runner, "click PlayButton\n"), 0) << err.str();
  // Two frames of 0.05 s make 0.1 s; the tolerance absorbs floating-point rounding.
  EXPECT_NEAR(driver.RealTime() - before, 0.1, 1e-6);
}

TEST(RealGameDriver, ALookupReadsWhatTheWholeStateHolds) {
  Game game;
  RealGameDriver driver(game, nullptr);
  std::ostringstream out, err;
  ScenarioRunner runner(driver, out, err);
  // Waits for two purrkins because a path below reads purrkins[1].
  ASSERT_EQ(
      RunText(runner, "seed 3\nwave 0\nuntil purrkins.count >= 2 timeout 30\nstir 2\nframes 30\n"),
      0)
      << err.str();
  // No scenario command runs between this snapshot and the lookups, so both sides describe the
  // same moment.
  Json state = driver.State();
  for (const char* path :
       {"scene", "frame", "fader.alpha", "buttons.count", "buttons[0].name",
        "button.PauseButton.enabled", "wave", "paused", "current.effective", "pool",
        "purrkins.count", "purrkins[1].x", "line.free.count", "line.purrkins.count", "banner.text",
        "darken.alpha", "music.Base", "music.FasterAdd"}) {
    Json whole, one;
    // Both finds are asserted before the comparison, since two missing values could otherwise
    // compare as equal.
    ASSERT_TRUE(state.Find(path, whole)) << path;
    ASSERT_TRUE(driver.Lookup(path, one)) << path;
    EXPECT_EQ(one.Dump(), whole.Dump()) << path;
  }
  Json none;
  // An index far past the end of the list and an unknown top-level name must both be reported as
  // not found.
  EXPECT_FALSE(driver.Lookup("purrkins[99].x", none));
  EXPECT_FALSE(driver.Lookup("nothing", none));
}

// Every key of the state as a path, in the order written: a list's entries by its first one
// ("purrkins[].id"), and the named buttons not by name (they are in "buttons[]" already).
void Shape(const Json& value, const std::string& path, std::vector<std::string>& out) {
  if (value.IsObject()) {
    for (const auto& [key, member] : value.AsObject()) {
      // A root key gets no leading dot: "fader" at the top, then "fader.alpha" one level down.
      std::string at = path.empty() ? key : path + "." + key;
      out.push_back(at);
      if (at != "button") Shape(member, at, out);
    }
  } else if (value.IsArray() && !value.AsArray().empty()) {
    // An empty list leaves only its own key, so its entries' fields show up only if the caller has
    // filled it; fields that only a later entry has are not seen.
    Shape(value.AsArray().front(), path + "[]", out);
  }
}

// Relies on the object being walked in the order written, as the callers compare order as well as
// names.
std::vector<std::string> TopLevelKeys(const Json& state) {
  std::vector<std::string> keys;
  for (const auto& member : state.AsObject()) keys.push_back(member.first);
  return keys;
}

// One key a line, so that a failure shows the whole list and where it differs.
std::string Listed(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) text += key + "\n";
  return text;
}

// Splits on whitespace, so line breaks and indents in the expected text do not count: "a b" over
// an indented "c" gives a, b and c on a line each, the form Listed gives the real keys.
std::string Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return Listed(words);
}

// The state's sections, one a line, as every scene has them.
constexpr const char* kFront = R"(
  scene loading frame time unscaledTime timeScale
  wave unlockedWave saveNotice best
  fader
  buttons button
  audio settings ui window practice quit
  musicClip musicPlaying musicVolume
  tutorials focus lockedNotice
)";

// Scenario checks and saved dumps read the state by its keys; its sections keep their names and
// their order.
TEST(RealGameDriver, TheStateKeepsItsKeysAndTheirOrder) {
  Game game;
  RealGameDriver driver(game, nullptr);
  // As a scenario run has it.
  driver.WatchBowl(true);
  std::ostringstream out, err;
  ScenarioRunner runner(driver, out, err);

  ASSERT_EQ(RunText(runner, "boot\nuntil scene == \"MenuScene\" timeout 30\n"), 0) << err.str();
  // The menu has the common sections and nothing more.
  EXPECT_EQ(Listed(TopLevelKeys(driver.State())), Words(kFront));

  ASSERT_EQ(RunText(runner, "scene CreditsScene\nframes 2\n"), 0) << err.str();
  // The text of kFront ends in a line break, so the appended name stays a word of its own.
  EXPECT_EQ(Listed(TopLevelKeys(driver.State())), Words(std::string(kFront) + "playground"));

  // Stirred and tapped until a purrkin hangs on the line, so that every list has an entry.
  ASSERT_EQ(RunText(runner, "seed 5\nwave 0\nuntil purrkins.count >= 1 timeout 30\n"), 0)
      << err.str();
  Json hanging;
  // The lookup refreshes the count before each round, and a failed lookup ends the loop too. The
  // cap of 30 rounds turns a purrkin that never hangs into a failed expect below, not an endless
  // loop.
  for (int round = 0;
       round < 30 && driver.Lookup("line.purrkins.count", hanging) && hanging.AsNumber() < 1;
       ++round)
    ASSERT_EQ(RunText(runner, "stir 3\ntap-clean\nframes 30\n"), 0) << err.str();
  // Both lists are checked, since hanging a purrkin may have emptied the washer; with either one
  // empty, Shape would leave out its fields and the comparison would fail although no key had
  // changed.
  ASSERT_EQ(RunText(runner, "expect line.purrkins.count >= 1\nexpect purrkins.count >= 1\n"), 0)
      << err.str();
  std::vector<std::string> shape;
  // Goes depth first: an object's key comes directly before its members, and a list appears once
  // as itself and then with [] for the fields of its first entry.
  Shape(driver.State(), "", shape);
  EXPECT_EQ(Listed(shape), Words(R"(
    scene loading frame time unscaledTime timeScale
    wave unlockedWave saveNotice best best[].peak best[].seconds best[].stars
    fader fader.alpha fader.showing
    buttons buttons[].name buttons[].interactable buttons[].enabled button
    audio audio.sound audio.music audio.muted audio.peak audio.framesOver audio.frames
    audio.loudness audio.effectsGain audio.musicGain
    settings settings.musicVolume settings.effectsVolume settings.reducedMotion
      settings.colourAssist settings.largerText settings.leftHanded settings.fullscreen
    ui ui.textScale window window.fullscreen practice
    quit
    musicClip musicPlaying musicVolume
    tutorials tutorials.showing tutorials.done
      tutorials.done.WashTutorial tutorials.done.TapDryTutorial tutorials.done.SpaceTutorial
      tutorials.done.WaitTutorial tutorials.done.SwipeDryTutorial tutorials.done.TapDryTutorial2
      tutorials.done.SwipeDryTutorial2 tutorials.done.WashTutorial2
      tutorials.done.Detergent1Tutorial tutorials.done.DetergentSwirlTutorial
      tutorials.done.ExplodeTutorial tutorials.done.StinkyTutorial tutorials.done.Detergent2Tutorial
      tutorials.done.Detergent2SwirlTutorial tutorials.done.AfterCleanseTutorial
    focus lockedNotice
    lose loseWarning paused current current.signed current.effective
    dpiFactor cleanDistance pool activeCount
    bowl bowl.outside bowl.left bowl.checkedFrames bowl.sway bowl.swayPeak bowl.shakePeak
    purrkins purrkins[].id purrkins[].dirt purrkins[].dirtLevels purrkins[].travelled
      purrkins[].landed purrkins[].x purrkins[].y purrkins[].z purrkins[].marker
    line line.free line.purrkins line.purrkins[].id line.purrkins[].slot line.purrkins[].wetness
      line.purrkins[].collecting line.purrkins[].marker
    detergent detergent.cooldown1 detergent.cooldown2 detergent.remaining1 detergent.remaining2
      detergent.unlocked1 detergent.unlocked2
    blobs blobs.active
    suds suds.count
    banner banner.text banner.y darken darken.alpha
    gauge gauge.load gauge.shown gauge.red haze haze.alpha
    cleared cleared.showing cleared.alpha
    result result.showing result.washed result.peak result.seconds result.best
    confirm confirm.showing
    music music.Base music.Add music.FasterBase music.FasterAdd
  )"));
}

}  // namespace
}  // namespace app
