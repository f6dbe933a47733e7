#pragma once
// The hub of the play scene ("MainScene"), reached through Instance: the shared tuning values,
// the scene's gameplay objects, and the three concerns it owns and wires together: the washer
// load (pool, washer list, overcrowding), the detergent boosts and the wave director. Itself it
// starts the music, pushes the load round the bowl, loses when the washer overflows, pauses,
// resumes and quits, and offers the particle bursts.

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "gameplay/detergent_boosts.h"
#include "gameplay/washer_load.h"
#include "gameplay/wave_director.h"
#include "music/music_context.h"
#include "presentation/dpi_factor.h"

namespace engine {
class AudioVoice;
class CanvasGroup;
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
class Hanger;
class LeaveConfirm;
class ResultCard;
class Scrubber;
class WasherCollider;
class Water;

class GameController : public engine::Component, public Vantrel::MusicContext {
 public:
  // The reference screen density the cleaning distance was tuned on.
  static constexpr float kBaseDpi = Vantrel::kBaseDpi;
  static constexpr int kPoolPerTemplate = 8;
  static constexpr float kWasherMargin = 25;
  static constexpr float kCurrentForFullStrength = 2000000;
  // The buzz when the washer first becomes too full, where the device has one.
  static constexpr int kWarningBuzzMs = 120;

  float PurrkinCleanDistance = 10000;
  float PurrkinDryTime = 10;
  float WashForce = 0;
  BowlShaker* Bowl = nullptr;
  static inline engine::Ref<GameController> Instance;
  WasherCollider* Washer = nullptr;
  purrkin::Hanger* Hanger = nullptr;
  purrkin::Water* Water = nullptr;
  purrkin::Scrubber* Scrubber = nullptr;
  engine::ParticleSystem* Foam = nullptr;
  float DpiFactor = 1;
  bool LOSE = false;
  bool Paused = false;
  // Particles in a poof, trash or shine burst; fewer for a player who asked for reduced motion.
  static constexpr int kBurst = 10;
  static constexpr int kCalmBurst = 4;
  static constexpr float kLoseShakeAmount = 14;
  static constexpr float kLoseShakeDuration = 0.9f;

  // Keeps a body within the washer radius minus a margin of the washer centre.
  static void LimitToWasher(engine::RigidBody2D* body);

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
  // The banner, the cheer and the result card go to the wave director; the pause menu and the
  // question before leaving stay here.
  void SetUiParts(const UiParts& parts);
  // The music layers, base first.
  void AddMusicLayer(engine::AudioVoice* voice) { audioSources.push_back(voice); }
  // The washer's drawing and walls, shaken at the moment of a loss; it rests at its parent's
  // origin, where a shake leaves it.
  void SetLoseShake(engine::GameObject* shake) { LoseShake = shake; }
  // Where new purrkins appear and the resource paths of the purrkin variants.
  void SetPurrkinSpawn(engine::Vector3 position, std::vector<std::string> templates);

  // The pool and the purrkins in the washer, with the overcrowding rule.
  WasherLoad& Load() { return _load; }
  const WasherLoad& Load() const { return _load; }
  // The two detergent boosts and their dispensers.
  DetergentBoosts& Boosts() { return _boosts; }
  const DetergentBoosts& Boosts() const { return _boosts; }
  // The wave loop, its spawning and its banner.
  WaveDirector& Waves() { return _waves; }
  const WaveDirector& Waves() const { return _waves; }

  // Silences the play's music layers over a second, as the scene ends.
  void FadeMusic();
  void DoPoof(engine::Vector3 position);
  void DoTrash(engine::Vector3 position);
  void DoShine(engine::Vector3 position);
  float EffectiveCurrent() const override;
  bool LoseWarning() const override { return _load.LoseWarning(); }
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

  // For the scenario runner, the bot and tests.
  engine::Vector2 WasherCenter() const;
  const std::vector<engine::AudioVoice*>& GetAudioSources() const { return audioSources; }
  engine::GameObject* GetPauseMenu() const { return PauseMenu; }
  LeaveConfirm* GetLeaveConfirm() const { return _leaveConfirm; }
  engine::GameObject* GetLoseShake() const { return LoseShake; }
  int TemplateCount() const { return static_cast<int>(_purrkinTemplates.size()); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Four frames in: the layers start looping and the DPI factor scales the cleaning distance.
  engine::Routine StartMusic();
  // The washer lets go of its load, the loss is heard and shown, and the game-over scene follows.
  engine::Routine DoLose();
  static void SetLayerRecurse(engine::GameObject* object, int layer);
  void Burst(engine::ParticleSystem* emitter, engine::Vector3 position);
  // Closing the window mid-wave pauses and asks; anywhere else the window simply closes.
  void GuardClose();
  void LeaveFor(const char* scene);

  WasherLoad _load;
  DetergentBoosts _boosts{*this};
  WaveDirector _waves{*this};
  engine::ParticleSystem* PoofParticles = nullptr;
  engine::ParticleSystem* TrashParticles = nullptr;
  engine::ParticleSystem* ShineParticles = nullptr;
  engine::ParticleSystem* SplashParticles = nullptr;
  Vantrel::AutomaticLetterboxer* AutomaticLetterboxer = nullptr;
  std::vector<std::string> _purrkinTemplates;
  engine::GameObject* PauseMenu = nullptr;
  engine::GameObject* LoseShake = nullptr;
  LeaveConfirm* _leaveConfirm = nullptr;
  int _closesSeen = 0;
  std::vector<engine::AudioVoice*> audioSources;
};

// Starts the next load of "MainScene" at the given wave (the command line's --wave N).
void StartAtWave(int wave);

}  // namespace purrkin
