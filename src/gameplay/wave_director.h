#pragma once
// The wave loop of the play scene: the wave's banner, its timed spawning from its schedule,
// waiting until the washer and the drying line are empty, saving progress and the wave's best,
// the "Wave cleared!" cheer and the result card (purrkins washed, time, peak load), then the
// next wave, the win after the last, or the menu after the practice run. Owned and started by
// the GameController, whose scene parts it spawns into.

#include <string>

#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "gameplay/wave_bests.h"

namespace engine {
class CanvasGroup;
class RawImage;
class Text;
class UiImage;
}  // namespace engine

namespace purrkin {

class GameController;
class ResultCard;

class WaveDirector {
 public:
  // Seconds a level lasts, for LevelProgress.
  float LevelDuration = 120;
  static constexpr float kClearedShowTime = 0.9f;
  // The settings key of the player's progress: the highest wave the level select opens.
  static constexpr const char* kUnlockedWaveKey = "unlocked_wave";
  // The stored progress (0 when absent), held to 0..10: a value outside that was not
  // written by this game, and is read as the nearest bound with a warning.
  static int StoredUnlockedWave();

  explicit WaveDirector(GameController& game) : _game(game) {}

  // The banner's parts: the screen darkening behind it, the banner and its text, and the cheer
  // (a group of the label and its shadow, faded as one).
  void SetBanner(engine::RawImage* darken, engine::UiImage* towel, engine::Text* towelText,
                 engine::CanvasGroup* cleared);
  // The card after each cleared wave, up until Continue or its own time runs out.
  void SetResultCard(ResultCard* card) { _resultCard = card; }
  // The banner's resting height out of view.
  void SetTowelY(float y) { _towelY = y; }
  // Where new purrkins appear.
  void SetSpawnPosition(engine::Vector3 position) { _spawnPosition = position; }

  // Before the first frame: the level clock starts, the banner hides and the wave loop runs.
  void Begin();
  // Once a frame: a window made taller while the banner waits must not bring it into view.
  void KeepBannerHidden();

  // One purrkin from the pool into the washer at the spawn point; nothing once lost.
  void SpawnPurrkin(float dirtLevels);
  void SpawnPurrkins(int toSpawn);
  // Spawns until the load (fresh purrkins weigh 1, washed ones less) reaches the count.
  void SpawnPurrkinsToCount(int count);
  float LevelProgress() const;
  engine::Routine WaitUntilLevelPercent(float percent);

  // For the scenario runner, the bot and tests.
  const std::string& BannerText() const;
  float BannerY() const;
  // Where the banner waits out of view: the towel height, or higher when the screen is so tall
  // and narrow that the canvas reaches past it.
  float HiddenBannerY() const;
  float TowelY() const { return _towelY; }
  engine::RawImage* GetDarken() const { return _darken; }
  engine::UiImage* GetTowel() const { return _towel; }
  engine::CanvasGroup* GetCleared() const { return _cleared; }
  ResultCard* GetResultCard() const { return _resultCard; }
  // A cleared wave's card is up: the next wave waits for it.
  bool ShowingResult() const;
  // Game time the current wave's spawning began; 0 until the first wave starts.
  float TimeOfWaveStart() const { return _timeOfWaveStart; }

 private:
  engine::Routine DoLevel();
  // The banner: the wave's name, slid in over the darkened play and out again.
  engine::Routine DoStartLevel();
  engine::Routine ShowResult(WaveResult result, bool best);
  // One purrkin every half second.
  engine::Routine SpawnPurrkinsInterval(int count);
  int GetNextDirtyLevel();
  // Pops the cheer and rings the chime; gone again within kClearedShowTime of game time.
  void ShowWaveCleared();

  GameController& _game;
  engine::RawImage* _darken = nullptr;
  engine::UiImage* _towel = nullptr;
  engine::Text* _towelText = nullptr;
  engine::CanvasGroup* _cleared = nullptr;
  ResultCard* _resultCard = nullptr;
  float _towelY = 800;
  bool _bannerHidden = true;
  engine::Vector3 _spawnPosition;
  float _spawnRotation = 0;
  float _startTime = 0;
  float _timeOfWaveStart = 0;
  float _dirtyAmount = 0;
  float _dirtyCounter = 0;
};

}  // namespace purrkin
