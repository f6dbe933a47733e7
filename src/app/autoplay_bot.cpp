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
#include "gameplay/washer.h"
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

// People's play, one finger. A stroke wobbles every half turn: a new radius, speed and centre,
// eased into over a quarter of a second or so.
constexpr float kWobbleEase = 4;
const SkillProfile kExpert{3.0f, 0.10f, 220, 280, 20, 0.20f, 0.30f, 0.15f, 0.25f, 0.5f, 1.5f};
const SkillProfile kDecent{2.0f, 0.15f, 200, 280, 35, 0.25f, 0.40f, 0.20f, 0.30f, 1.0f, 3.0f};
const SkillProfile kCasual{1.3f, 0.20f, 180, 280, 50, 0.35f, 0.55f, 0.25f, 0.40f, 2.0f, 5.0f};
const SkillProfile kNone{};
// The detergent buttons stand in the bottom corners, well outside the bowl.
constexpr Vector2 kButtonFromCentre{400, -450};

Vector2 ToScreen(Vector2 world) {
  engine::Camera* camera = engine::Camera::Main();
  return camera ? camera->WorldToScreen(world) : world;
}

}  // namespace

const SkillProfile& ProfileOf(BotSkill skill) {
  switch (skill) {
    case BotSkill::Expert:
      return kExpert;
    case BotSkill::Decent:
      return kDecent;
    case BotSkill::Casual:
      return kCasual;
    case BotSkill::Perfect:
      break;
  }
  return kNone;
}

// Its own source, so a person's draws leave the game's own random choices where they were.
AutoplayBot::AutoplayBot(BotSkill skill, uint64_t seed, bool useDetergent2)
    : _skill(skill), _useDetergent2(useDetergent2), _random(seed ^ 0x9e3779b97f4a7c15ull) {}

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
  // A person taps with the finger that stirs.
  if (_tapDown) Up(_skill == BotSkill::Perfect ? kTapPointer : kStirPointer);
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

int AutoplayBot::UsefulDetergents(purrkin::GameController& game, double now) const {
  // A boost starts a few seconds after the press, so purrkins still falling in count: by then
  // they have landed. Detergent 2 goes as soon as a stinky one is in (it only takes them down to
  // ordinary dirt, which is quick); detergent 1 waits for its batch.
  int count[2] = {0, 0};
  for (purrkin::Purrkin* p : game.Purrkins) {
    float dirt = p->Dirt();
    if (dirt > 1)
      ++count[1];
    else if (dirt > 0)
      ++count[0];
  }
  bool quiet = now - _lastArrival >= kQuietSeconds;
  bool waiting[2] = {count[0] >= kDetergent1Batch || (count[0] > 0 && quiet),
                     count[1] > 0 && _useDetergent2};
  int useful = 0;
  for (purrkin::DetergentButton* b :
       engine::World::Current().FindObjectsOfType<purrkin::DetergentButton>()) {
    if (b->index < 0 || b->index > 1 || !waiting[b->index]) continue;
    if (!b->InPlace() || !b->Button || !b->Button->IsInteractable()) continue;
    useful |= 1 << b->index;
  }
  return useful;
}

void AutoplayBot::UseDetergents(purrkin::GameController& game) {
  // The stirring finger speeds up for the boost, so it works at full current.
  double now = engine::Time::GameTimeDouble();
  int useful = UsefulDetergents(game, now);
  for (int i = 0; i < 2; ++i) {
    if (!(useful & (1 << i))) continue;
    engine::PointerRouter::ClickButton(i == 0 ? "Detergent1Button" : "Detergent2Button");
    _boostDue = now + game.DetergentDelay;
  }
}

void AutoplayBot::Record(purrkin::GameController& game, int wave, double now) {
  if (wave != _lastWave) {
    if (_lastWave >= 0 && wave > _lastWave) {
      _current.seconds = now - _waveStart;
      _finished.push_back(_current);
    }
    _lastWave = wave;
    _waveStart = now;
    _firstArrival = -1;
    _current = WaveRecord{wave, 0, 0, 0, -1};
    _inWasher.clear();
    _lastArrival = now;
  }
  _current.peakLoad = std::max(_current.peakLoad, game.ActivePurrkinCount());
  for (const purrkin::Purrkin* p : game.Purrkins)
    if (std::find(_inWasher.begin(), _inWasher.end(), p) == _inWasher.end()) {
      _lastArrival = now;
      if (_firstArrival < 0) _firstArrival = now;
    }
  // A purrkin leaves the washer only onto the line. Counting the line's growth would miss a
  // hang in the frame a basket frees a slot.
  for (const purrkin::Purrkin* p : _inWasher)
    if (std::find(game.Purrkins.begin(), game.Purrkins.end(), p) == game.Purrkins.end()) {
      ++_current.washed;
      if (_current.firstHang < 0) _current.firstHang = now - _firstArrival;
    }
  _inWasher.assign(game.Purrkins.begin(), game.Purrkins.end());
}

void AutoplayBot::PlayWave() {
  purrkin::GameController& game = *purrkin::GameController::Instance;
  int wave = purrkin::PlaySession::Current().Wave();
  double now = engine::Time::GameTimeDouble();
  Record(game, wave, now);
  if (game.Paused || game.LOSE) {
    Release();
    _hand = Hand::Stirring;
    return;
  }
  // The card after a clear: on to the next wave at once.
  if (purrkin::ResultCard* card = game.GetResultCard(); card && card->Showing()) {
    engine::PointerRouter::ClickButton("ContinueButton");
    return;
  }
  if (_skill == BotSkill::Perfect)
    PlayPerfect(game, wave, now);
  else
    PlayHuman(game, wave, now);
}

void AutoplayBot::PlayPerfect(purrkin::GameController& game, int wave, double now) {
  // Finger one: round and round the bowl, where the scrubber body reaches.
  Vector2 centre = game.WasherCenter();
  float dt = engine::Time::DeltaTime();
  float radius = game.Scrubber ? std::min(game.Scrubber->MaxDistanceFromCenter,
                                          game.Scrubber->MaxBodyDistanceFromCenter)
                               : 240;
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

void AutoplayBot::HumanStir(purrkin::GameController& game, float dt) {
  const SkillProfile& p = ProfileOf(_skill);
  if (_turnLeft <= 0) {
    _turnLeft = engine::kPi;
    _radiusGoal = Draw(p.radiusMin, p.radiusMax);
    _speedGoal = 1 + Draw(-p.speedSpread, p.speedSpread);
    _offGoal = _random.InsideUnitCircle() * p.centreOff;
  }
  float ease = std::min(1.0f, dt * kWobbleEase);
  _radius += (_radiusGoal - _radius) * ease;
  _speedFactor += (_speedGoal - _speedFactor) * ease;
  _off = _off + (_offGoal - _off) * ease;
  float turn = 2 * engine::kPi * p.turnsPerSecond * _speedFactor * dt;
  _angle -= turn;  // clockwise, with the push
  _turnLeft -= turn;
  _stirAt = game.WasherCenter() + _off + Vector2{std::cos(_angle), std::sin(_angle)} * _radius;
  // A press that found no stirring (the banner's cover took it, or a clean purrkin under the
  // finger went onto the line) is tried again.
  if (_stirring && game.Scrubber && !game.Scrubber->Stirring()) {
    Up(kStirPointer);
    _stirring = false;
    return;
  }
  if (!_stirring) {
    Press(kStirPointer, _stirAt);
    _stirring = true;
  } else {
    Move(kStirPointer, _stirAt);
  }
}

AutoplayBot::Goal AutoplayBot::NextGoal(purrkin::GameController& game, int wave, double now) {
  Goal goal;
  if (game.Hanger)
    for (const auto& hanging : game.Hanger->Purrkins)
      if (hanging->Dirt() <= 0 && !hanging->Collecting()) {
        goal.kind = Goal::Kind::Basket;
        goal.what = hanging.Get();
        return goal;
      }
  for (int i = 0; i < 2; ++i)
    if (_usefulSince[i] >= 0 && now >= _detergentDue[i]) {
      goal.kind = Goal::Kind::Detergent;
      goal.detergent = i;
      return goal;
    }
  if (game.Hanger && game.Hanger->AvailableSlots.empty()) return goal;
  if (wave == 0 && !purrkin::WashTutorial::Done()) return goal;
  // The nearest clean one to the finger.
  Vector2 finger = _hand == Hand::Tapping || _hand == Hand::Moving ? _tapAt : _stirAt;
  float best = 0;
  for (purrkin::Purrkin* p : game.Purrkins) {
    if (!p->Landed() || p->Dirt() > 0) continue;
    float d = (p->transform().Position().xy() - finger).Length();
    if (goal.kind == Goal::Kind::None || d < best) {
      goal.kind = Goal::Kind::Line;
      goal.what = p;
      best = d;
    }
  }
  return goal;
}

std::optional<Vector2> AutoplayBot::GoalPlace(purrkin::GameController& game,
                                              const Goal& goal) const {
  switch (goal.kind) {
    case Goal::Kind::Basket:
      if (game.Hanger)
        for (const auto& hanging : game.Hanger->Purrkins)
          if (hanging.Get() == goal.what && hanging->Dirt() <= 0 && !hanging->Collecting())
            // The middle of the hanging figure, below its peg.
            return hanging->transform().Position().xy() + Vector2{0, -85};
      return std::nullopt;
    case Goal::Kind::Line:
      if (game.Hanger && game.Hanger->AvailableSlots.empty()) return std::nullopt;
      for (purrkin::Purrkin* p : game.Purrkins)
        if (p == goal.what && p->Landed() && p->Dirt() <= 0) return p->transform().Position().xy();
      return std::nullopt;
    case Goal::Kind::Detergent:
      if (_usefulSince[goal.detergent] < 0) return std::nullopt;
      return game.WasherCenter() +
             Vector2{goal.detergent == 0 ? -kButtonFromCentre.x : kButtonFromCentre.x,
                     kButtonFromCentre.y};
    case Goal::Kind::Bowl:
    case Goal::Kind::None:
      break;
  }
  return std::nullopt;
}

void AutoplayBot::PlayHuman(purrkin::GameController& game, int wave, double now) {
  const SkillProfile& p = ProfileOf(_skill);
  float dt = engine::Time::DeltaTime();
  Vector2 centre = game.WasherCenter();
  // A button's moment comes a while after it has become worth pressing.
  int useful = UsefulDetergents(game, now);
  for (int i = 0; i < 2; ++i) {
    if (!(useful & (1 << i))) {
      _usefulSince[i] = -1;
    } else if (_usefulSince[i] < 0) {
      _usefulSince[i] = now;
      _detergentDue[i] = now + Draw(p.detergentMin, p.detergentMax);
    }
  }
  // Back to stirring from where the finger is: at once inside the bowl, else after the move.
  auto backToBowl = [&] {
    _goal = Goal{Goal::Kind::Bowl};
    _hand = Hand::Moving;
    bool inBowl = (_tapAt - centre).Length() < game.Washer->Radius;
    _handUntil = inBowl ? now : now + Draw(p.travelMin, p.travelMax);
  };
  auto moveTo = [&](const Goal& g) {
    _goal = g;
    _hand = Hand::Moving;
    _handUntil = now + Draw(p.travelMin, p.travelMax);
  };
  // On to the next thing to tap, or back to the bowl when there is none.
  auto onwards = [&] {
    Goal g = NextGoal(game, wave, now);
    if (g.kind == Goal::Kind::None)
      backToBowl();
    else
      moveTo(g);
  };
  switch (_hand) {
    case Hand::Stirring: {
      HumanStir(game, dt);
      Goal g = NextGoal(game, wave, now);
      if (g.kind == Goal::Kind::None) break;
      // A detergent's delay is counted already; a purrkin is noticed a moment late.
      _hand = Hand::Noticed;
      _handUntil = g.kind == Goal::Kind::Detergent ? now : now + Draw(p.reactionMin, p.reactionMax);
      break;
    }
    case Hand::Noticed: {
      HumanStir(game, dt);
      if (now < _handUntil) break;
      Goal g = NextGoal(game, wave, now);
      if (g.kind == Goal::Kind::None) {
        _hand = Hand::Stirring;
        break;
      }
      Up(kStirPointer);
      _stirring = false;
      _tapAt = _stirAt;
      moveTo(g);
      break;
    }
    case Hand::Moving: {
      if (now < _handUntil) break;
      if (_goal.kind == Goal::Kind::Bowl) {
        // Down again where the finger is, or on the stroke's circle nearest to it.
        Vector2 o = _tapAt - centre;
        float r = o.Length();
        float reach = game.Scrubber ? game.Scrubber->MaxDistanceFromCenter : 300;
        _radius = std::min(r, reach);
        _angle = std::atan2(o.y, o.x);
        _off = _offGoal = Vector2{};
        _turnLeft = 0;
        _hand = Hand::Stirring;
        HumanStir(game, dt);
        break;
      }
      std::optional<Vector2> at = GoalPlace(game, _goal);
      if (!at) {
        onwards();
        break;
      }
      _tapAt = *at;
      if (_goal.kind == Goal::Kind::Detergent) {
        engine::PointerRouter::ClickButton(_goal.detergent == 0 ? "Detergent1Button"
                                                                : "Detergent2Button");
        _boostDue = now + game.DetergentDelay;
        _usefulSince[_goal.detergent] = -1;
      } else {
        Press(kStirPointer, _tapAt);
        _tapDown = true;
      }
      _hand = Hand::Tapping;
      break;
    }
    case Hand::Tapping: {
      if (_tapDown) Up(kStirPointer);
      _tapDown = false;
      onwards();
      break;
    }
  }
}

}  // namespace app
