#pragma once
// The hub of the play scene ("MainScene"): the tuning values, the scene's gameplay objects, the
// pool of purrkins and the list of those in the washer. It runs the wave loop (banner, timed
// spawning, draining, progress, next wave or the win), runs the detergent boosts, pushes the
// load round the bowl, watches for overflow and loses, and pauses, resumes and quits. Reached
// through Instance.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "gameplay/depth_ids.h"
#include "gameplay/wave_bests.h"
#include "music/music_context.h"
#include "presentation/dpi_factor.h"

namespace engine {
class AudioVoice;
class CanvasGroup;
class Button;
class GameObject;
class UiImage;
class ParticleSystem;
class RawImage;
class RigidBody2D;
class Text;
}  // namespace engine

namespace Vantrel {
class AutomaticLetterboxer;
}  // namespace Vantrel

namespace purrkin {

class BowlShaker;
class DetergentDispenser;
class LeaveConfirm;
class ResultCard;
class Hanger;
class Purrkin;
class Scrubber;
class WasherCollider;
class Water;

class GameController : public engine::Component, public Vantrel::MusicContext {
 public:
  // The reference screen density the cleaning distance was tuned on.
  static constexpr float kBaseDpi = Vantrel::kBaseDpi;
  static constexpr int kMaxIds = kMaxDepthIds;
  static constexpr int kPoolPerTemplate = 8;
  static constexpr float kWasherMargin = 25;
  static constexpr float kCurrentForFullStrength = 2000000;
  // The buzz when the washer first becomes too full, where the device has one.
  static constexpr int kWarningBuzzMs = 120;

  float PurrkinCleanDistance = 10000;
  float LevelDuration = 120;
  float PurrkinDryTime = 10;
  float DetergentDelay = 3;
  float Detergent1Time = 5;
  float Detergent1Power = 0.5f;
  float Detergent1Cooldown = 30;
  float Detergent2Time = 5;
  float Detergent2Power = 2;
  float Detergent2Cooldown = 30;
  int MinPurrkins = 21;
  int MaxPurrkins = 30;
  float WashForce = 0;
  float Detergent1CooldownTimer = 0;
  float Detergent2CooldownTimer = 0;
  std::vector<Purrkin*> PurrkinPool;
  BowlShaker* Bowl = nullptr;
  static inline engine::Ref<GameController> Instance;
  WasherCollider* Washer = nullptr;
  purrkin::Hanger* Hanger = nullptr;
  purrkin::Water* Water = nullptr;
  purrkin::Scrubber* Scrubber = nullptr;
  engine::ParticleSystem* Foam = nullptr;
  DepthIds UsedIds;
  std::vector<Purrkin*> Purrkins;
  float Detergent1RemainingTime = 0;
  float Detergent2RemainingTime = 0;
  float DpiFactor = 1;
  bool LOSE = false;
  bool Paused = false;
  // Particles in a poof, trash or shine burst; fewer for a player who asked for reduced motion.
  static constexpr int kBurst = 10;
  static constexpr int kCalmBurst = 4;
  static constexpr float kLoseShakeAmount = 14;
  static constexpr float kLoseShakeDuration = 0.9f;
  static constexpr float kClearedShowTime = 0.9f;

  // A schedule of (seconds after the banner, dirt level) pairs; empty outside 0..9.
  static std::vector<std::pair<float, float>> GetLevelPurrkins(int index);
  // Keeps a body within the washer radius minus a margin of the washer centre.
  static void LimitToWasher(engine::RigidBody2D* body);
  static void SetLayerRecurse(engine::GameObject* object, int layer);
  // The settings key of the player's progress: the highest wave the level select opens.
  static constexpr const char* kUnlockedWaveKey = "unlocked_wave";
  // The stored progress (0 when absent), held to 0..10: a value outside that was not
  // written by this game, and is read as the nearest bound with a warning.
  static int StoredUnlockedWave();

  // Set-up by the scene builder: the parts of the scene only the controller uses.
  struct SceneParts {
    engine::ParticleSystem* poof = nullptr;
    engine::ParticleSystem* trash = nullptr;
    engine::ParticleSystem* shine = nullptr;
    engine::ParticleSystem* splash = nullptr;
    Vantrel::AutomaticLetterboxer* letterboxer = nullptr;
  };
  void SetSceneParts(const SceneParts& parts);
  struct UiParts {
    engine::RawImage* darken = nullptr;
    engine::UiImage* towel = nullptr;  // the wave banner
    engine::Text* towelText = nullptr;
    // The "Wave cleared!" cheer shown in the second between a cleared wave and the next
    // banner: a group (the label and its shadow) faded as one.
    engine::CanvasGroup* cleared = nullptr;
    engine::GameObject* pauseMenu = nullptr;
    // The card after each cleared wave, and the question before leaving one in progress.
    ResultCard* resultCard = nullptr;
    LeaveConfirm* leaveConfirm = nullptr;
  };
  void SetUiParts(const UiParts& parts);
  // The washer's drawing and walls, shaken at the moment of a loss; it rests at its parent's
  // origin, where a shake leaves it.
  // The first added pours for detergent 1, the second for detergent 2.
  void AddDispenser(DetergentDispenser* dispenser) { Dispensers.push_back(dispenser); }
  // The music layers, base first.
  void AddMusicLayer(engine::AudioVoice* voice) { audioSources.push_back(voice); }
  void SetLoseShake(engine::GameObject* shake) { LoseShake = shake; }
  // Where new purrkins appear and the resource paths of the purrkin variants.
  void SetPurrkinSpawn(engine::Vector3 position, std::vector<std::string> templates);
  // The banner's resting height out of view.
  void SetTowelY(float y) { _towelY = y; }

  int ActivePurrkinCount() const;
  // The purrkins in the washer that have landed (none still coming in through the lid) whose
  // dirt passes the test: the lessons and the detergent buttons count with it.
  int CountLanded(bool (*test)(float dirt)) const;
  void SpawnPurrkin(float dirtLevels);
  void SpawnPurrkins(int toSpawn);
  void SpawnPurrkinsToCount(int count);
  engine::Routine SpawnPurrkinsInterval(int count);
  int GetNextDirtyLevel();
  engine::Routine DoLevel();
  engine::Routine DoStartLevel();
  engine::Routine StartMusic();
  void FadeMusic();
  float LevelProgress() const;
  engine::Routine WaitUntilLevelPercent(float percent);
  void DoPoof(engine::Vector3 position);
  void DoTrash(engine::Vector3 position);
  void DoShine(engine::Vector3 position);
  // Pops the cheer and rings the chime; gone again within kClearedShowTime of game time.
  void ShowWaveCleared();
  float EffectiveCurrent() const override;
  // Fire a boost: the cooldown starts at once, the pour begins, and after DetergentDelay the
  // boost runs for its time. The buttons call them only when ready.
  void DoDetergent1();
  void DoDetergent2();
  // The detergent half of the physics step (before the push): timers, then the boosts' cleaning.
  void DetergentStep(float step);
  engine::Routine DoLose();
  void Pause();
  void Resume();
  // To the main menu.
  void Quit();
  // The pause menu's other ways out: the same wave from its start, the level select, and the
  // "How to play" practice run.
  void RestartWave();
  void ToLevelSelect();
  void HowToPlay();
  // Runs `leave` at once, or after the player says yes when a wave is in progress.
  void AskToLeave(void (GameController::*leave)());
  // Play that leaving would lose: the director runs, nothing is lost, and no wave has just
  // been cleared (its card is not up).
  bool WaveInProgress() const;
  // The most landed purrkins at once in the current wave.
  int WavePeak() const { return _wavePeak; }

  // For the scenario runner, the bot and tests.
  engine::Vector2 WasherCenter() const;
  const std::string& BannerText() const;
  float BannerY() const;
  // Where the banner waits out of view: _towelY, or higher when the screen is so tall and
  // narrow that the canvas reaches past it.
  float HiddenBannerY() const;
  const std::vector<DetergentDispenser*>& GetDispensers() const { return Dispensers; }
  const std::vector<engine::AudioVoice*>& GetAudioSources() const { return audioSources; }
  engine::RawImage* GetDarken() const { return darken; }
  engine::UiImage* GetTowel() const { return towel; }
  engine::CanvasGroup* GetCleared() const { return cleared; }
  engine::GameObject* GetPauseMenu() const { return PauseMenu; }
  ResultCard* GetResultCard() const { return _resultCard; }
  LeaveConfirm* GetLeaveConfirm() const { return _leaveConfirm; }
  engine::GameObject* GetLoseShake() const { return LoseShake; }
  float TowelY() const { return _towelY; }
  int TemplateCount() const { return static_cast<int>(_purrkinTemplates.size()); }
  // Game time the current wave's spawning began; 0 until the first wave starts.
  float TimeOfWaveStart() const { return _timeOfWaveStart; }
  int PoolSize() const { return static_cast<int>(PurrkinPool.size()); }
  bool LoseWarning() const override { return _loseWarning; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Burst(engine::ParticleSystem* emitter, engine::Vector3 position);
  void KeepBannerHidden();
  void GuardClose();
  engine::Routine ShowResult(WaveResult result, bool best);
  void LeaveFor(const char* scene);
  bool _bannerHidden = true;
  int _wavePeak = 0;
  int _closesSeen = 0;
  ResultCard* _resultCard = nullptr;
  LeaveConfirm* _leaveConfirm = nullptr;
  void Pour(int dispenser);
  float _dirtyAmount = 0;
  bool _loseWarning = false;

  engine::ParticleSystem* PoofParticles = nullptr;
  engine::ParticleSystem* TrashParticles = nullptr;
  engine::ParticleSystem* ShineParticles = nullptr;
  engine::ParticleSystem* SplashParticles = nullptr;
  Vantrel::AutomaticLetterboxer* AutomaticLetterboxer = nullptr;
  engine::Vector3 _purrkinSpawnPosition;
  float _purrkinSpawnRotation = 0;
  std::vector<std::string> _purrkinTemplates;
  float _startTime = 0;
  float _dirtyCounter = 0;
  float _towelY = 800;
  float _timeOfWaveStart = 0;
  engine::RawImage* darken = nullptr;
  engine::UiImage* towel = nullptr;
  engine::Text* towelText = nullptr;
  engine::CanvasGroup* cleared = nullptr;
  engine::GameObject* PauseMenu = nullptr;
  engine::GameObject* LoseShake = nullptr;
  std::vector<DetergentDispenser*> Dispensers;
  std::vector<engine::AudioVoice*> audioSources;
};

// Starts the next load of "MainScene" at the given wave (the command line's --wave N).
void StartAtWave(int wave);

}  // namespace purrkin
