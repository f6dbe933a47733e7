/*
 * Runs a play scene from its first banner to a win, a loss or the player leaving. DoLevel is the
 * main routine: it shows the banner, spawns purrkins from the pool by the wave's schedule, waits
 * until washer and line are empty, stores the result and goes on to the next wave. Beside it, the
 * physics step applies the detergents and the steady push, and the frame update counts landed
 * purrkins and starts the loss when there are too many. The wave number and practice flag live in
 * PlaySession, so they carry over when the scene is loaded again. Disabling the component marks
 * the end of play on every way out.
 */
#include "gameplay/game_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/audio_manager.h"
#include "core/audio_source_fader.h"
#include "core/player_settings.h"
#include "core/scene_transitioner.h"
#include "engine/audio/audio_voice.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/bowl_shaker.h"
#include "gameplay/detergent.h"
#include "gameplay/hanger.h"
#include "gameplay/ignore_collisions_with_top.h"
#include "gameplay/leave_confirm.h"
#include "gameplay/play_session.h"
#include "gameplay/purrkin.h"
#include "gameplay/result_card.h"
#include "gameplay/scrubber.h"
#include "gameplay/washer.h"
#include "gameplay/wave_bests.h"
#include "gameplay/wave_schedules.h"
#include "music/song.h"
#include "presentation/dpi_factor.h"
#include "presentation/transform_shaker.h"

namespace purrkin {

using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Clamp01;

int TakeLowestFreeId(DepthIds& used) {
  for (std::size_t i = 0; i < used.size(); ++i)
    if (!used.test(i)) {
      used.set(i);
      return static_cast<int>(i);
    }
  return 0;
}

// Waves count from 0. The session is set before the load because the new scene's level routine
// reads its wave from there, and practice is cleared so that an earlier practice run does not
// carry over.
void StartAtWave(int wave) {
  PlaySession::Current().SetWave(wave);
  PlaySession::Current().SetPractice(false);
  engine::SceneManager::LoadScene("MainScene");
}

std::vector<std::pair<float, float>> GameController::GetLevelPurrkins(int index) {
  // The namespace is needed: without it the call would find this method again and never end.
  return purrkin::GetLevelPurrkins(index);
}

void GameController::OnCreate() {
  // A pause taken during a loss outlives the scene (the game-over screen keeps the time scale),
  // so every play scene starts running.
  Paused = false;
  engine::Time::SetTimeScale(1);
  Instance = this;
  LOSE = false;
}

void GameController::OnDisable() {
  // A disabled controller no longer updates the guard, so it is dropped here; otherwise the window
  // would stay guarded with nobody answering the close request.
  engine::Application::SetCloseGuarded(false);
}

void GameController::OnDestroy() {
  engine::Application::SetCloseGuarded(false);
  // Another scene's controller may have taken over Instance already, and that one must stay.
  if (Instance.Get() == this) Instance.Reset();
}

void GameController::OnStart() {
  engine::GameObject* bowlObject = Bowl ? &Bowl->gameObject() : &gameObject();
  int templates = static_cast<int>(_purrkinTemplates.size());
  // The whole pool is active together once before play, so that the lists a purrkin's parts go
  // into (the world's bodies, the drawn sprites, Box2D's blocks) already hold a full washer.
  std::vector<engine::GameObject*> made;
  // Taking the templates in turn gives each look the same number of purrkins. With no templates
  // the loop does not run, so the remainder never divides by zero.
  for (int k = 0; k < kPoolPerTemplate * templates; ++k) {
    engine::GameObject* object =
        engine::Resources::Instantiate(_purrkinTemplates[k % templates], bowlObject);
    if (!object) continue;
    made.push_back(object);
    if (auto* p = object->Get<Purrkin>()) PurrkinPool.push_back(p);
  }
  for (engine::GameObject* object : made) object->SetActive(false);
  // Hung purrkins have pools of their own: as many of each look as the line has slots.
  if (Hanger)
    for (Purrkin* p : PurrkinPool)
      if (Hanger->PooledCount(p->_hangTemplate) == 0)
        Hanger->Prepare(p->_hangTemplate, Hanger->slotCount);
  _startTime = engine::Time::GameTime();
  StartRoutine(StartMusic());
  StartRoutine(DoLevel());
  if (darken) darken->SetColor(engine::Color{0, 0, 0, 0});
  _bannerHidden = true;
  KeepBannerHidden();
}

float GameController::HiddenBannerY() const {
  const engine::Canvas* canvas = towel ? towel->GetCanvas() : nullptr;
  const auto* t = towel ? towel->gameObject().Get<engine::UiTransform>() : nullptr;
  if (!canvas || !t) return _towelY;
  constexpr float kClearance = 20;
  // Half the canvas, half the banner and a gap of 20: a canvas 1080 high with a banner of 200
  // gives 540 + 100 + 20 = 660, unless _towelY is higher still.
  return std::max(_towelY, canvas->RootRect().height / 2 + t->SizeDelta().y / 2 + kClearance);
}

// A window made taller while the banner waits must not bring it into view.
void GameController::KeepBannerHidden() {
  // Runs in every update, so the flag has to be off while the banner slides, or this would
  // overwrite the tween's position.
  if (!_bannerHidden || !towel) return;
  if (auto* t = towel->gameObject().Get<engine::UiTransform>())
    t->SetAnchoredPosition({t->AnchoredPosition().x, HiddenBannerY()});
}

engine::Routine GameController::DoLevel() {
  for (;;) {
    co_await DoStartLevel();
    // Taken after the banner, so the schedule's times count from here and not from the scene's
    // start.
    _timeOfWaveStart = engine::Time::GameTime();
    _wavePeak = 0;
    PlaySession& session = PlaySession::Current();
    auto schedule = GetLevelPurrkins(session.Wave());
    size_t next = 0;
    while (next < schedule.size()) {
      float elapsed = engine::Time::GameTime() - _timeOfWaveStart;
      // At most one purrkin comes per frame, so two entries due at the same time arrive a frame
      // apart. The entries are taken in order: a later one waits until those before it have
      // spawned.
      if (elapsed >= schedule[next].first) {
        SpawnPurrkin(schedule[next].second);
        ++next;
      }
      co_await engine::NextFrame{};
    }
    co_await engine::WaitUntil{
        [this] { return Purrkins.empty() && (!Hanger || Hanger->Purrkins.empty()); }};
    WaveResult result;
    result.wave = session.Wave();
    result.washed = static_cast<int>(schedule.size());
    result.peak = _wavePeak;
    result.seconds = engine::Time::GameTime() - _timeOfWaveStart;
    // Unlocks the next wave and never locks one again: clearing wave 4 with 8 stored keeps 8,
    // while with 3 stored it writes 5.
    engine::Settings::Current().SetInt(kUnlockedWaveKey,
                                       std::max(session.Wave() + 1, StoredUnlockedWave()));
    // Past the last wave (a test's empty washer) there is nothing to keep, and a practice run
    // is no clear of the wave's own.
    const bool practice = session.Practice();
    const bool best = !practice && result.wave < kWaveCount && WaveBests::Record(result);
    ShowWaveCleared();
    co_await engine::WaitSeconds{1};
    if (practice) {
      session.SetPractice(false);
      co_await engine::WaitSeconds{1};
      FadeMusic();
      Vantrel::SceneTransitioner::Transition("MenuScene", 1, true);
      // Disabled, the controller no longer counts as being in a wave, so closing the window during
      // the fade brings up no question.
      SetEnabled(false);
      co_return;
    }
    co_await ShowResult(result, best);
    // Moves on only after the card is gone, so a restart chosen while it shows replays the wave
    // just cleared.
    session.SetWave(session.Wave() + 1);
    if (session.Wave() >= kWaveCount) {
      co_await engine::WaitSeconds{2};
      FadeMusic();
      Vantrel::SceneTransitioner::Transition("WinScene", 1, true);
      SetEnabled(false);
      co_return;
    }
  }
}

// The card of the wave just cleared, until Continue or its own time runs out.
engine::Routine GameController::ShowResult(WaveResult result, bool best) {
  // Without a card, or for a wave outside the list, the level loop goes straight on.
  if (!_resultCard || result.wave < 0 || result.wave >= kWaveCount) co_return;
  _resultCard->Show(result, best, WaveBests::Read(result.wave), MaxPurrkins);
  co_await engine::WaitUntil{[this] { return !_resultCard->Showing(); }};
}

// While the result card shows, the wave's result is already stored, so leaving then loses nothing
// and needs no question.
bool GameController::WaveInProgress() const {
  return IsActiveAndEnabled() && !LOSE && !(_resultCard && _resultCard->Showing());
}

// Takes the leaving method as a pointer, so the same question serves each way out. With no wave
// running or no dialog, it leaves at once.
void GameController::AskToLeave(void (GameController::*leave)()) {
  if (!WaveInProgress() || !_leaveConfirm) {
    (this->*leave)();
    return;
  }
  // The answer may come after this controller is gone, so the callback holds a checked reference
  // instead of `this`.
  engine::Ref<GameController> self(this);
  _leaveConfirm->Ask([self, leave] {
    if (self) (self.Get()->*leave)();
  });
}

// Closing the window mid-wave pauses and asks; anywhere else the window simply closes.
void GameController::GuardClose() {
  engine::Application::SetCloseGuarded(WaveInProgress());
  int closes = engine::Application::CloseRequests();
  // The application keeps a running count of requests; comparing it with the last one seen handles
  // each request once, and several within a frame raise a single question.
  if (closes == _closesSeen) return;
  _closesSeen = closes;
  if (!Paused) Pause();
  // Over a question already up (before a restart, say), closing is what the player wants now.
  if (_leaveConfirm) _leaveConfirm->Ask([] { engine::Application::Quit(); });
}

engine::Routine GameController::DoStartLevel() {
  co_await engine::WaitEndOfFrame{};
  co_await engine::WaitEndOfFrame{};
  if (towelText) {
    const PlaySession& session = PlaySession::Current();
    // The session counts waves from 0, the player from 1.
    towelText->SetText(session.Practice() ? std::string("How to play")
                                          : fmt::format("Wave {0}", session.Wave() + 1));
  }
  co_await engine::WaitSeconds{1};
  engine::Ref<engine::RawImage> dark(darken);
  engine::UiTransform* banner = towel ? towel->gameObject().Get<engine::UiTransform>() : nullptr;
  // The tweens below read and write through these references and do nothing once the image or
  // banner is gone.
  engine::Ref<engine::UiTransform> bannerRef(banner);
  auto fadeDark = [dark](float to) {
    if (!dark) return;
    engine::Tweens::To([dark] { return dark ? dark->GetColor().a : 0.0f; },
                       [dark](float a) {
                         if (dark) dark->SetColor(dark->GetColor().WithAlpha(a));
                       },
                       to, 1)
        .SetLink(dark.Get());
  };
  auto slideBanner = [bannerRef](float to, engine::Ease ease) {
    if (!bannerRef) return;
    engine::Tweens::To([bannerRef] { return bannerRef ? bannerRef->AnchoredPosition().y : 0.0f; },
                       [bannerRef](float y) {
                         if (bannerRef)
                           bannerRef->SetAnchoredPosition({bannerRef->AnchoredPosition().x, y});
                       },
                       to, 1)
        .SetEase(ease)
        .SetLink(bannerRef.Get());
  };
  fadeDark(0.5f);
  // Must be off before the slide starts, because KeepBannerHidden would put the banner back out of
  // view in every update.
  _bannerHidden = false;
  // The slide in takes 1 second and the two waits below add up to 2, so the banner rests for about
  // a second before it leaves.
  slideBanner(0, engine::Ease::OutBack);
  co_await engine::WaitSeconds{0.5f};
  // Presses are blocked from half a second into the banner until half a second after it starts to
  // leave, just before the wave begins.
  if (dark) dark->SetBlocksPointer(true);
  co_await engine::WaitSeconds{1.5f};
  slideBanner(HiddenBannerY(), engine::Ease::InBack);
  // Out of view once the slide ends; the wave loop does not wait for it.
  engine::Tweens::DelayedCall(1, [this] { _bannerHidden = true; }).SetLink(this);
  fadeDark(0);
  co_await engine::WaitSeconds{0.5f};
  if (dark) dark->SetBlocksPointer(false);
}

engine::Routine GameController::StartMusic() {
  for (int i = 0; i < 4; ++i) co_await engine::WaitEndOfFrame{};
  for (engine::AudioVoice* voice : audioSources) {
    if (!voice) continue;
    voice->SetLoop(true);
    voice->Play();
  }
  // A stroke of the same physical length cleans as much on every phone.
  DpiFactor = Vantrel::ComputeDpiFactor(AutomaticLetterboxer);
  // Changes the field itself, so this may run only once per controller; a second run would divide
  // by the factor again.
  PurrkinCleanDistance /= DpiFactor;
}

void GameController::SetSceneParts(const SceneParts& parts) {
  PoofParticles = parts.poof;
  TrashParticles = parts.trash;
  ShineParticles = parts.shine;
  SplashParticles = parts.splash;
  AutomaticLetterboxer = parts.letterboxer;
  // Bursts come from many places at once (every hang, collection and shine); their emitters
  // hold all they may ever show from the start, so a burst never grows them in play.
  for (engine::ParticleSystem* burst : {PoofParticles, TrashParticles, ShineParticles})
    if (burst) burst->Reserve(burst->Main().maxParticles);
}

// Has to come before OnStart, which fills the pool from these templates. A later call would still
// move the spawn point but bring no new looks.
void GameController::SetPurrkinSpawn(engine::Vector3 position, std::vector<std::string> templates) {
  _purrkinSpawnPosition = position;
  _purrkinTemplates = std::move(templates);
}

void GameController::SetUiParts(const UiParts& parts) {
  darken = parts.darken;
  towel = parts.towel;
  towelText = parts.towelText;
  cleared = parts.cleared;
  PauseMenu = parts.pauseMenu;
  _resultCard = parts.resultCard;
  _leaveConfirm = parts.leaveConfirm;
}

int GameController::StoredUnlockedWave() {
  int stored = engine::Settings::Current().GetInt(kUnlockedWaveKey, 0);
  // kWaveCount itself is a valid value: clearing the last wave, kWaveCount - 1, stores it.
  int read = std::clamp(stored, 0, kWaveCount);
  // Every level button reads it; one warning per odd value is enough.
  static std::optional<int> warned;
  // An empty `warned` differs from every number, so the first odd value always gets its warning;
  // after that only a different odd value does.
  if (read != stored && warned != stored) {
    engine::Log::Warning("Stored {0} {1} is outside 0..{2}, read as {3}", kUnlockedWaveKey, stored,
                         kWaveCount, read);
    warned = stored;
  }
  return read;
}

void GameController::FadeMusic() {
  for (Vantrel::Song* song : engine::World::Current().FindObjectsOfType<Vantrel::Song>()) {
    song->SetEnabled(false);
    if (auto* voice = song->gameObject().Get<engine::AudioVoice>())
      Vantrel::AudioSourceFader::Fade(voice, 0, 1, nullptr);
  }
}

void GameController::SpawnPurrkin(float dirtLevels) {
  if (LOSE) return;
  if (PurrkinPool.empty()) {
    engine::Log::Error("No more purrkins in pool");
    return;
  }
  int index = engine::Random::RangeInt(0, static_cast<int>(PurrkinPool.size()));
  Purrkin* p = PurrkinPool[index];
  // Out of the pool while it is in play, so the same purrkin cannot be spawned twice.
  PurrkinPool.erase(PurrkinPool.begin() + index);
  engine::GameObject& object = p->gameObject();
  if (Bowl) object.SetParent(&Bowl->gameObject());
  object.transform().SetPosition(_purrkinSpawnPosition);
  object.transform().SetRotation(_purrkinSpawnRotation);
  Purrkins.push_back(p);
  int id = TakeLowestFreeId(UsedIds);
  p->ID = id;
  Vector3 pos = object.transform().Position();
  // The id is also the z position, so purrkins with different ids never share a depth: id 7 lies
  // at z 7. When every id is taken, the extra ones share depth 0.
  object.transform().SetPosition(Vector3(pos.x, pos.y, static_cast<float>(id)));
  // The dirt is set and the purrkin reset while its object is still inactive, so its last use does
  // not show for a frame.
  p->DirtLevels = dirtLevels;
  p->Reset();
  object.SetActive(true);
}

void GameController::SpawnPurrkins(int toSpawn) {
  StartRoutine(SpawnPurrkinsInterval(toSpawn));
}

// Tops the load up to `count`. An unwashed purrkin weighs 1, falling to 0.5 once fully washed, and
// a hanging one weighs half its dirt. Three untouched and one washed make 3.5, rounded down to 3,
// so a count of 8 spawns 5. A load above the count spawns none.
void GameController::SpawnPurrkinsToCount(int count) {
  float load = 0;
  for (Purrkin* p : Purrkins)
    load += engine::Mathf::Lerp(1, 0.5f, Clamp01(p->DistanceTravelled / PurrkinCleanDistance));
  if (Hanger)
    for (const auto& h : Hanger->Purrkins) load += 0.5f * h->Dirt();
  StartRoutine(SpawnPurrkinsInterval(count - static_cast<int>(std::floor(load))));
}

engine::Routine GameController::SpawnPurrkinsInterval(int count) {
  for (int i = 0; i < count; ++i) {
    SpawnPurrkin(static_cast<float>(GetNextDirtyLevel()));
    co_await engine::WaitSeconds{0.5f};
  }
}

int GameController::GetNextDirtyLevel() {
  _dirtyCounter += _dirtyAmount;
  return _dirtyCounter >= 1 ? 2 : 1;
}

float GameController::LevelProgress() const {
  return Clamp01((engine::Time::GameTime() - _startTime) / LevelDuration);
}

// The percent is a fraction from 0 to 1, as LevelProgress gives it; a value above 1 would never be
// reached.
engine::Routine GameController::WaitUntilLevelPercent(float percent) {
  while (LevelProgress() < percent) co_await engine::NextFrame{};
}

void GameController::Burst(engine::ParticleSystem* emitter, Vector3 position) {
  // The reduced motion setting is read at every burst, so a change during play counts from the
  // next one.
  if (emitter)
    emitter->EmitAt(Vantrel::PlayerSettings::ReducedMotion() ? kCalmBurst : kBurst, position.xy());
}

void GameController::DoPoof(Vector3 position) {
  Burst(PoofParticles, position);
}
void GameController::DoTrash(Vector3 position) {
  Burst(TrashParticles, position);
}
void GameController::DoShine(Vector3 position) {
  Burst(ShineParticles, position);
}

void GameController::ShowWaveCleared() {
  // Two rising bells, a beat apart: short enough to end before the next banner.
  Vantrel::AudioManager::PlaySound("Sfx/chime2", 1);
  engine::Tweens::DelayedCall(0.16f, [] {
    Vantrel::AudioManager::PlaySound("Sfx/chime3", 1);
  }).SetLink(this);
  if (!cleared) return;
  engine::Ref<engine::CanvasGroup> group(cleared);
  auto* ui = cleared->gameObject().Get<engine::UiTransform>();
  engine::Ref<engine::UiTransform> place(ui);
  // Read before the sign is moved down. The rise ends at this height again, so the next wave finds
  // the same resting place, provided the rise has finished by then.
  const float restY = ui ? ui->AnchoredPosition().y : 0;
  cleared->gameObject().SetActive(true);
  cleared->SetAlpha(0);
  // Returns the tween itself so that the caller can still add a delay or a completion step.
  auto alpha = [group](float to, float duration) {
    return &engine::Tweens::To([group] { return group ? group->Alpha() : 0.0f; },
                               [group](float a) {
                                 if (group) group->SetAlpha(a);
                               },
                               to, duration)
                .SetLink(group.Get());
  };
  alpha(1, 0.15f);
  // Delayed so that the fade ends right at kClearedShowTime, after which the object is switched
  // off until the next wave.
  alpha(0, 0.2f)->SetDelay(kClearedShowTime - 0.2f).OnComplete([group] {
    if (group) group->gameObject().SetActive(false);
  });
  if (place) {
    place->SetAnchoredPosition({place->AnchoredPosition().x, restY - 40});
    engine::Tweens::To([place] { return place ? place->AnchoredPosition().y : 0.0f; },
                       [place](float y) {
                         if (place) place->SetAnchoredPosition({place->AnchoredPosition().x, y});
                       },
                       restY, 0.35f)
        .SetEase(engine::Ease::OutBack)
        .SetLink(place.Get());
  }
}

int GameController::ActivePurrkinCount() const {
  int n = 0;
  for (Purrkin* p : Purrkins)
    if (p->Landed()) ++n;
  return n;
}

Vector2 GameController::WasherCenter() const {
  return Washer ? Washer->transform().Position().xy() : Vector2{};
}

// Gives 0 to 1. Stirring either way counts the same, and anything beyond kCurrentForFullStrength
// adds no more.
float GameController::EffectiveCurrent() const {
  if (!Scrubber) return 0;
  return Clamp01(std::fabs(Scrubber->CurrentCurrent) / kCurrentForFullStrength);
}

void GameController::LimitToWasher(engine::RigidBody2D* body) {
  GameController* gc = Instance.Get();
  if (!body || !gc || !gc->Washer) return;
  float limit = gc->Washer->Radius - kWasherMargin;
  Vector2 center = gc->WasherCenter();
  Vector2 o = body->Position() - center;
  // Squared lengths spare a root for bodies inside the limit. One outside is put back on the edge
  // and stopped, or its speed would carry it straight out again.
  if (o.SqrLength() > limit * limit) {
    body->SetPosition(center + o.Normalized() * limit);
    body->SetVelocity({0, 0});
  }
}

void GameController::Pour(int dispenser) {
  Vantrel::AudioManager::PlaySound("Sfx/detergent", 0.6f);
  // Without a dispenser at this place only the sound plays; the boost itself does not depend on
  // the pour.
  if (dispenser < static_cast<int>(Dispensers.size()) && Dispensers[dispenser])
    Dispensers[dispenser]->Dispense();
}

void GameController::DoDetergent1() {
  // The cooldown starts with the press, so the delay before the boost is part of it and the button
  // turns grey at once.
  Detergent1CooldownTimer = Detergent1Cooldown;
  Pour(0);
  engine::Ref<GameController> self(this);
  engine::Tweens::DelayedCall(DetergentDelay, [self] {
    if (self) self->Detergent1RemainingTime = self->Detergent1Time;
  }).SetLink(this);
}

void GameController::DoDetergent2() {
  Detergent2CooldownTimer = Detergent2Cooldown;
  Pour(1);
  engine::Ref<GameController> self(this);
  engine::Tweens::DelayedCall(DetergentDelay, [self] {
    if (self) self->Detergent2RemainingTime = self->Detergent2Time;
  }).SetLink(this);
}

// Takes a plain function pointer, so a lambda passed here cannot capture anything. A purrkin with
// no lid entry counts as landed.
int GameController::CountLanded(bool (*test)(float dirt)) const {
  int n = 0;
  for (const Purrkin* p : Purrkins) {
    if (p->LidEntry() && p->LidEntry()->Active) continue;
    if (test(p->Dirt())) ++n;
  }
  return n;
}

void GameController::DetergentStep(float step) {
  const PlaySession& session = PlaySession::Current();
  struct Boost {
    // References, so that the loop below changes the controller's own timers, which the buttons
    // read.
    float& cooldown;
    float& remaining;
    float time, power;
    int lessonWave;
    bool lessonDone;
    bool stinky;  // works on dirt above 1, else on dirt up to 1
  };
  Boost boosts[] = {{Detergent1CooldownTimer, Detergent1RemainingTime, Detergent1Time,
                     Detergent1Power, 2, session.LessonDone(LessonId::DetergentSwirl), false},
                    {Detergent2CooldownTimer, Detergent2RemainingTime, Detergent2Time,
                     Detergent2Power, 6, session.LessonDone(LessonId::Detergent2Swirl), true}};
  float current = EffectiveCurrent();
  for (Boost& b : boosts) {
    // The last step can leave the timer a little below 0; the buttons take anything up to 0 as
    // ready.
    if (b.cooldown > 0) b.cooldown -= step;
    if (b.remaining <= 0) continue;
    // The swirl lesson keeps the boost going at its last 2 seconds until the player has stirred.
    bool held = session.Wave() == b.lessonWave && !b.lessonDone && b.remaining <= 2;
    // While held, the timer stands still but the cleaning below goes on, so a lesson's boost can
    // wash more than a normal one.
    if (!held) b.remaining -= step;
    for (Purrkin* p : Purrkins) {
      // Dirt of exactly 1 is ordinary. This is checked at each step, so a stinky purrkin washed
      // down to 1 passes from detergent 2 to detergent 1.
      if (!p->Landed() || (p->Dirt() > 1) != b.stinky) continue;
      // At full current, a step of 0.02 in a boost of 5 seconds with power 2 adds 0.02 / 5 * 2, or
      // 0.8 percent of the clean distance.
      p->DistanceTravelled += current * step * PurrkinCleanDistance / b.time * b.power;
      if (current > 0.5f) p->CleanParticlesPlayTimer = 1;
    }
  }
}

void GameController::OnFixedUpdate() {
  DetergentStep(engine::Time::FixedDeltaTime());
  // The push turns the load clockwise whatever the scrubber does.
  Vector2 center = WasherCenter();
  for (Purrkin* p : Purrkins) {
    if (!p->Landed() || !p->Body()) continue;
    Vector2 o = center - p->Body()->Position();
    // A body right at the centre has no direction to turn about, so it gets a fixed one rather
    // than normalising a zero vector.
    if (o.SqrLength() < 1e-12f) o = {0, 1};
    // At right angles to the line to the centre and of length 1, so the push is equally strong at
    // every radius.
    Vector2 dir = o.Perpendicular().Normalized();
    p->Body()->AddForce(dir * WashForce);
  }
}

void GameController::OnUpdate() {
  KeepBannerHidden();
  GuardClose();
  int n = ActivePurrkinCount();
  _wavePeak = std::max(_wavePeak, n);
  // The warning buzzes once when the count reaches MinPurrkins, and again only after it has
  // dropped below that. Holding exactly MaxPurrkins is still allowed; one more loses.
  if (n < MinPurrkins) {
    _loseWarning = false;
  } else {
    if (!_loseWarning) engine::Application::Vibrate(kWarningBuzzMs);
    _loseWarning = true;
    if (ActivePurrkinCount() > MaxPurrkins) StartRoutine(DoLose());
  }
}

engine::Routine GameController::DoLose() {
  LOSE = true;
  // Stops the updates, which would otherwise start another loss while the washer is still too
  // full.
  SetEnabled(false);
  int noCollide = engine::Layers::NameToLayer("NoCollide");
  for (Purrkin* p : Purrkins) {
    if (p->LidEntry()) {
      p->LidEntry()->SetEnabled(false);
      p->LidEntry()->Active = false;
    }
    if (auto* c = p->gameObject().Get<engine::Collider2D>()) c->SetTrigger(false);
    SetLayerRecurse(&p->gameObject(), noCollide);
  }
  Vantrel::AudioManager::PlaySound("Sfx/gameover", 1);
  for (int i = 0; i < 7; ++i) {
    int n = engine::Random::RangeInt(1, 16);
    float delay = engine::Random::RangeFloat(0, 0.75f);
    engine::Tweens::DelayedCall(
        delay, [n] { Vantrel::AudioManager::PlaySound(fmt::format("Sfx/cat{0}", n), 1); });
  }
  if (SplashParticles) SplashParticles->Play();
  // Reduced motion keeps the washer still; the splash and the sounds tell of the loss.
  if (LoseShake && !Vantrel::PlayerSettings::ReducedMotion())
    Vantrel::TransformShaker::Shake(kLoseShakeAmount, kLoseShakeDuration, LoseShake->transform());
  // Real time, so a pause taken during the loss does not hold up the game-over screen.
  co_await engine::WaitRealSeconds{3};
  FadeMusic();
  Vantrel::SceneTransitioner::Transition("GameoverScene", 1, true);
}

void GameController::SetLayerRecurse(engine::GameObject* object, int layer) {
  if (!object) return;
  object->SetLayer(layer);
  for (engine::GameObject* child : object->Children()) SetLayerRecurse(child, layer);
}

void GameController::Pause() {
  Vantrel::AudioManager::PlaySound("Sfx/wood3", 1);
  engine::Time::SetTimeScale(0);
  Paused = true;
  if (PauseMenu) PauseMenu->SetActive(true);
}

void GameController::Resume() {
  Vantrel::AudioManager::PlaySound("Sfx/wood3", 1);
  // Goes back to 1 and not to an earlier scale, so a different time scale set during play would
  // not survive a pause.
  engine::Time::SetTimeScale(1);
  Paused = false;
  if (PauseMenu) PauseMenu->SetActive(false);
}

// The session still holds the current wave, so loading the scene again starts that wave over.
void GameController::RestartWave() {
  LeaveFor("MainScene");
}

void GameController::ToLevelSelect() {
  LeaveFor("LevelScene");
}

void GameController::Quit() {
  LeaveFor("MenuScene");
}

void GameController::HowToPlay() {
  // Set before leaving, since the next play scene reads the session to decide what to run.
  PlaySession::Current().StartPractice();
  LeaveFor("MainScene");
}

void GameController::LeaveFor(const char* scene) {
  // Keeps a second press during the fade from starting another transition.
  for (engine::Button* b : engine::World::Current().FindObjectsOfType<engine::Button>())
    if (b->Interactable()) b->SetEnabled(false);
  Vantrel::AudioManager::PlaySound("Sfx/wood3", 1);
  // The transition fades only the sound manager's voice; the play music is the scene's layers.
  FadeMusic();
  Vantrel::SceneTransitioner::Transition(scene, 1, true);
  // From here WaveInProgress is false, so neither the close guard nor the loss check acts during
  // the transition.
  SetEnabled(false);
}

const std::string& GameController::BannerText() const {
  // The method returns a reference, so the empty text has to outlive the call.
  static const std::string kNone;
  return towelText ? towelText->GetText() : kNone;
}

// A missing banner reads 0, which is also the height of one in full view.
float GameController::BannerY() const {
  if (!towel) return 0;
  auto* t = towel->gameObject().Get<engine::UiTransform>();
  return t ? t->AnchoredPosition().y : 0;
}

}  // namespace purrkin
