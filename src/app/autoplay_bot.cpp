#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_router.h"
#include "gameplay/detergent.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/play_session.h"
#include "gameplay/purrkin.h"
#include "gameplay/result_card.h"
#include "gameplay/scrubber.h"
#include "tutorials/wash_tutorial.h"

namespace app {
namespace {

using engine::Vector2;

// How the bot stirs: clockwise with the push, as far out as the scrubber reaches. Through a
// boost (and the second before it, while the current builds up) it goes as fast as it follows a
// finger, so the boost works at full current. Between boosts it goes a little slower, where the
// scrubber body keeps up with the finger and shoves the load harder (at full speed each landed
// purrkin of wave 8 travels about 170 units a second, at half speed about 220). Of the strokes
// tried (narrower circles, chasing one purrkin, quick presses at spots round the bowl) none
// moved the load more. Over thirty seeds from wave 0, 0.8 won every one; 0.5 won three in ten.
constexpr float kCruiseSpeed = 0.8f;
constexpr double kCurrentRampSeconds = 1.2;
// Detergent 1 waits for a batch: a boost cleans every landed purrkin it finds, and it comes back
// only 30 s later, so it is held until this many purrkins it can treat are in the washer, or
// until no purrkin has come in for a while (the wave brings no bigger batch). Pressed at the
// first purrkin, wave 8's first boost found 10 of them and the line could not keep up.
constexpr int kDetergent1Batch = 20;
constexpr double kQuietSeconds = 8;
constexpr int kFramesBetweenTaps = 3;

Vector2 ToScreen(Vector2 world) {
  engine::Camera* camera = engine::Camera::Main();
  return camera ? camera->WorldToScreen(world) : world;
}

}  // namespace

void AutoplayBot::Press(int id, Vector2 world) {
  engine::Input::QueuePointer({engine::PointerInput::Type::Down, id, ToScreen(world)});
}

void AutoplayBot::Move(int id, Vector2 world) {
  engine::Input::QueuePointer({engine::PointerInput::Type::Move, id, ToScreen(world)});
}

void AutoplayBot::Up(int id) {
  Vector2 at = id == kStirPointer ? _stirAt : _tapAt;
  engine::Input::QueuePointer({engine::PointerInput::Type::Up, id, ToScreen(at)});
}

void AutoplayBot::Release() {
  if (_stirring) Up(kStirPointer);
  if (_tapDown) Up(kTapPointer);
  _stirring = _tapDown = false;
}

void AutoplayBot::BeginFrame(float /*realDt*/) {
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (scene == "MainScene" && purrkin::GameController::Instance) {
    PlayWave();
  } else {
    Release();
    Menus(scene);
  }
}

void AutoplayBot::Menus(const std::string& scene) {
  // Give each screen a moment, as a player would, so transitions finish first.
  if (++_menuDelay < 90) return;
  _menuDelay = 0;
  std::string button;
  if (scene == "MenuScene") button = "PlayButton";
  if (scene == "LevelScene")
    button =
        "LevelButton" + std::to_string(std::min(purrkin::PlaySession::Current().Wave(), 9) + 1);
  if (!button.empty()) engine::PointerRouter::ClickButton(button);
}

void AutoplayBot::UseDetergents(purrkin::GameController& game) {
  // A boost starts a few seconds after the press, so purrkins still falling in count: by then
  // they have landed. Detergent 2 goes as soon as a stinky one is in (it only takes them down to
  // ordinary dirt, which is quick); detergent 1 waits for its batch. The stirring finger speeds
  // up for the boost, so it works at full current.
  int count[2] = {0, 0};
  for (purrkin::Purrkin* p : game.Purrkins) {
    float dirt = p->Dirt();
    if (dirt > 1)
      ++count[1];
    else if (dirt > 0)
      ++count[0];
  }
  double now = engine::Time::GameTimeDouble();
  bool quiet = now - _lastArrival >= kQuietSeconds;
  bool waiting[2] = {count[0] >= kDetergent1Batch || (count[0] > 0 && quiet), count[1] > 0};
  for (purrkin::DetergentButton* b :
       engine::World::Current().FindObjectsOfType<purrkin::DetergentButton>()) {
    if (b->index < 0 || b->index > 1 || !waiting[b->index]) continue;
    if (!b->InPlace() || !b->Button || !b->Button->IsInteractable()) continue;
    engine::PointerRouter::ClickButton(b->gameObject().Name());
    _boostDue = now + game.DetergentDelay;
  }
}

void AutoplayBot::PlayWave() {
  purrkin::GameController& game = *purrkin::GameController::Instance;
  int wave = purrkin::PlaySession::Current().Wave();
  double now = engine::Time::GameTimeDouble();
  if (wave != _lastWave) {
    if (_lastWave >= 0 && wave > _lastWave) {
      _current.seconds = now - _waveStart;
      _finished.push_back(_current);
    }
    _lastWave = wave;
    _waveStart = now;
    _current = WaveRecord{wave, 0, 0, 0};
    _inWasher.clear();
    _lastArrival = now;
  }
  if (game.Paused || game.LOSE) {
    Release();
    return;
  }
  // The card after a clear: on to the next wave at once.
  if (purrkin::ResultCard* card = game.GetResultCard(); card && card->Showing()) {
    engine::PointerRouter::ClickButton("ContinueButton");
    return;
  }
  _current.peakLoad = std::max(_current.peakLoad, game.ActivePurrkinCount());
  for (const purrkin::Purrkin* p : game.Purrkins)
    if (std::find(_inWasher.begin(), _inWasher.end(), p) == _inWasher.end()) _lastArrival = now;
  // A purrkin leaves the washer only onto the line. Counting the line's growth would miss a
  // hang in the frame a basket frees a slot.
  for (const purrkin::Purrkin* p : _inWasher)
    if (std::find(game.Purrkins.begin(), game.Purrkins.end(), p) == game.Purrkins.end())
      ++_current.washed;
  _inWasher.assign(game.Purrkins.begin(), game.Purrkins.end());

  // Finger one: round and round the bowl.
  Vector2 centre = game.WasherCenter();
  float dt = engine::Time::DeltaTime();
  float radius = game.Scrubber ? game.Scrubber->MaxDistanceFromCenter : 240;
  float speed = game.Scrubber ? game.Scrubber->MaxSpeed : 10000;
  bool boosting = game.Detergent1RemainingTime > 0 || game.Detergent2RemainingTime > 0 ||
                  (now > _boostDue - kCurrentRampSeconds && now < _boostDue + 0.5);
  if (!boosting) speed *= kCruiseSpeed;
  _angle -= speed / radius * dt;
  _stirAt = centre + Vector2{std::cos(_angle), std::sin(_angle)} * radius;
  // A press made while the screen was still covered (the scene fading in) was swallowed: the
  // finger goes down again.
  engine::PointerRouter* router = engine::PointerRouter::Current();
  if (_stirring && router && !router->CaptureOf(kStirPointer)) _stirring = false;
  if (!_stirring) {
    Press(kStirPointer, _stirAt);
    _stirring = true;
  } else {
    Move(kStirPointer, _stirAt);
  }

  UseDetergents(game);

  // Finger two: a dry purrkin into the basket first, then a clean one onto the line.
  if (_tapDown) {
    Up(kTapPointer);
    _tapDown = false;
    _tapCooldown = kFramesBetweenTaps;
    return;
  }
  if (_tapCooldown > 0) {
    --_tapCooldown;
    return;
  }
  if (game.Hanger) {
    for (const auto& hanging : game.Hanger->Purrkins) {
      if (hanging->Dirt() > 0 || hanging->Collecting()) continue;
      _tapAt = hanging->transform().Position().xy();
      Press(kTapPointer, _tapAt);
      _tapDown = true;
      return;
    }
    if (game.Hanger->AvailableSlots.empty()) return;
  }
  // The first wave's line takes nothing until the washing lesson is learned: keep stirring.
  if (wave == 0 && !purrkin::WashTutorial::Done()) return;
  purrkin::Purrkin* best = nullptr;
  for (purrkin::Purrkin* p : game.Purrkins) {
    if (!p->Landed() || p->Dirt() > 0) continue;
    if (!best || p->transform().Position().z < best->transform().Position().z) best = p;
  }
  if (best) {
    _tapAt = best->transform().Position().xy();
    Press(kTapPointer, _tapAt);
    _tapDown = true;
  }
}

}  // namespace app
