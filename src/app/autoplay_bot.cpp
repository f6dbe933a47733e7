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
#include "gameplay/purrkin.h"
#include "gameplay/scrubber.h"
#include "tutorials/wash_tutorial.h"

namespace app {
namespace {

using engine::Vector2;

// How the bot stirs: clockwise with the push, as far out as the scrubber reaches and as fast as
// it follows a finger. Of the strokes tried (slower, narrower, sweeping in and out, reversing,
// arcs through the pile, jabs) this one moves the load the most, about 300 world units a second
// per purrkin, and it keeps the current at full strength for the boosts.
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
    button = "LevelButton" + std::to_string(std::min(purrkin::GameController::WaveIndex, 9) + 1);
  if (!button.empty()) engine::PointerRouter::ClickButton(button);
}

void AutoplayBot::UseDetergents(purrkin::GameController& game) {
  // A boost starts a few seconds after the press, so it is fired as soon as a purrkin of its
  // kind is in the washer, even one still falling in: by then it has landed, and the cooldown
  // ends early enough for the next batch. The stirring finger goes on meanwhile, so the boost
  // works at full current.
  bool waiting[2] = {false, false};
  for (purrkin::Purrkin* p : game.Purrkins) {
    float dirt = p->Dirt();
    if (dirt > 1)
      waiting[1] = true;
    else if (dirt > 0)
      waiting[0] = true;
  }
  for (purrkin::DetergentButton* b :
       engine::World::Current().FindObjectsOfType<purrkin::DetergentButton>()) {
    if (b->index < 0 || b->index > 1 || !waiting[b->index]) continue;
    if (!b->InPlace() || !b->Button || !b->Button->IsInteractable()) continue;
    engine::PointerRouter::ClickButton(b->gameObject().Name());
  }
}

void AutoplayBot::PlayWave() {
  purrkin::GameController& game = *purrkin::GameController::Instance;
  int wave = purrkin::GameController::WaveIndex;
  double now = engine::Time::GameTimeDouble();
  if (wave != _lastWave) {
    if (_lastWave >= 0 && wave > _lastWave) {
      _current.seconds = now - _waveStart;
      _finished.push_back(_current);
    }
    _lastWave = wave;
    _waveStart = now;
    _current = WaveRecord{wave, 0, 0, 0};
    _lastLineCount = 0;
  }
  if (game.Paused || game.LOSE) {
    Release();
    return;
  }
  _current.peakLoad = std::max(_current.peakLoad, game.ActivePurrkinCount());
  int lineCount = game.Hanger ? static_cast<int>(game.Hanger->Purrkins.size()) : 0;
  if (lineCount > _lastLineCount) _current.washed += lineCount - _lastLineCount;
  _lastLineCount = lineCount;

  // Finger one: round and round the bowl.
  Vector2 centre = game.WasherCenter();
  float dt = engine::Time::DeltaTime();
  float radius = game.Scrubber ? game.Scrubber->MaxDistanceFromCenter : 240;
  float speed = game.Scrubber ? game.Scrubber->MaxSpeed : 10000;
  _angle -= speed / radius * dt;
  _stirAt = centre + Vector2{std::cos(_angle), std::sin(_angle)} * radius;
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
  if (wave == 0 && !purrkin::WashTutorial::Done) return;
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
