// purrkin-soak: plays the real game headless with random input for a number of minutes and
// checks the play scene's bookkeeping after every frame. Run under the ASan + UBSan build
// (`make soak SOAK_MINUTES=N`; `make test` runs two minutes of it), so a memory fault ends it too.
//
// Input: taps anywhere, drags of up to three fingers at once, stirs, tap-clean and tap-dry,
// pause and resume, clicks on whatever buttons the scene has, scene and wave changes, and stints
// of the built-in bot. Checks every frame, in the play scene:
//   - purrkins are conserved: pool + washer is the number the pool was made with;
//   - ids are unique within the washer and within the line;
//   - the line's free slots and the hanging purrkins' slots are exactly 0 .. slotCount - 1;
//   - every purrkin's position is finite.
// Exit 0 when every check held, 1 on the first that did not (with the seed and recent actions).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/game_driver.h"
#include "app/options.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/purrkin.h"

namespace {

using engine::Vector2;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
const char* const kScenes[] = {"IntroScene", "MenuScene",     "LevelScene", "CreditsScene",
                               "MainScene",  "GameoverScene", "WinScene",   "SettingsScene"};
const char* const kButtons[] = {
    "PlayButton",         "SettingsButton",      "LargerTextToggle",   "LeftHandedToggle",
    "ColourAssistToggle", "ReducedMotionToggle", "ResetLessonsButton", "HowToPlayButton",
    "CreditsButton",      "LevelButton1",        "LevelButton4",       "LevelButton10",
    "BackButton",         "PauseButton",         "ResumeButton",       "QuitButton",
    "SoundToggle",        "MusicToggle",         "RetryButton",        "ExitButton",
    "Detergent1Button",   "Detergent2Button",    "JumpButton",         "LeftButton",
    "RightButton",        "MenuButton",          "RestartButton",      "LevelSelectButton",
    "ConfirmYesButton",   "ConfirmNoButton",     "ContinueButton"};

class Soak {
 public:
  Soak(uint64_t seed, double minutes) : _random(seed), _seed(seed), _minutes(minutes) {}

  int Run() {
    engine::Random::InitState(_seed);
    app::RealGameDriver driver(_game, nullptr);
    _driver = &driver;
    _driver->StartWave(0);
    auto end = Clock::now() + std::chrono::duration<double>(_minutes * 60);
    while (Clock::now() < end && _failure.empty()) Act();
    _driver->StopAutoplay();
    _driver = nullptr;
    std::string counts;
    for (const auto& [name, n] : _actions) counts += " " + name + "=" + std::to_string(n);
    std::printf("soak: seed %llu, %.1f minutes, %ld frames (%ld in play checked), actions:%s\n",
                static_cast<unsigned long long>(_seed), _minutes, _frames, _playFrames,
                counts.c_str());
    if (_failure.empty()) {
      std::printf("soak: every invariant held on every frame\n");
      return 0;
    }
    std::printf("soak: FAILED at frame %ld: %s\nrecent actions:\n", _frames, _failure.c_str());
    for (const std::string& a : _recent) std::printf("  %s\n", a.c_str());
    return 1;
  }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_random); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }
  Vector2 AnyPoint() { return {Real(-40, 680), Real(-40, 1180)}; }

  void Note(const std::string& what) {
    ++_actions[what.substr(0, what.find(' '))];
    _recent.push_back(what);
    if (_recent.size() > 12) _recent.pop_front();
  }

  void Frames(int n) {
    for (int i = 0; i < n && _failure.empty(); ++i) {
      _driver->Frame(kFrame);
      ++_frames;
      Check();
    }
  }

  void Tap(Vector2 at) {
    _driver->PointerDown(0, at, false);
    Frames(1);
    _driver->PointerUp(0);
    Frames(1);
  }

  void Act() {
    int roll = Int(0, 99);
    if (roll < 18) {
      Vector2 at = AnyPoint();
      Note("tap " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
      Tap(at);
    } else if (roll < 32) {
      int fingers = Int(1, 3), steps = Int(2, 40);
      Note("drag " + std::to_string(fingers) + " fingers for " + std::to_string(steps));
      std::vector<Vector2> at;
      for (int f = 0; f < fingers; ++f) {
        at.push_back(AnyPoint());
        _driver->PointerDown(f + 1, at[f], false);
      }
      for (int s = 0; s < steps; ++s) {
        for (int f = 0; f < fingers; ++f) {
          at[f] += Vector2{Real(-60, 60), Real(-60, 60)};
          _driver->PointerMove(f + 1, at[f], false);
        }
        Frames(1);
      }
      for (int f = 0; f < fingers; ++f) _driver->PointerUp(f + 1);
      Frames(1);
    } else if (roll < 50) {
      int steps = Int(10, 240);
      float radius = Real(60, 320), speed = Real(500, 9000) * (Int(0, 1) ? 1 : -1);
      Note("stir " + std::to_string(steps) + " frames");
      Vector2 centre = _driver->WasherCenter();
      float angle = Real(0, 6.3f);
      _driver->PointerDown(0, centre + Vector2{std::cos(angle), std::sin(angle)} * radius, false);
      for (int s = 0; s < steps; ++s) {
        angle += speed / radius * kFrame;
        Frames(1);
        _driver->PointerMove(0, centre + Vector2{std::cos(angle), std::sin(angle)} * radius, false);
      }
      _driver->PointerUp(0);
      Frames(1);
    } else if (roll < 58) {
      Note("tap-clean");
      for (int id : _driver->CleanPurrkins()) {
        Vector2 at;
        if (_driver->PurrkinAt(id, at)) Tap(at);
      }
    } else if (roll < 64) {
      Note("tap-dry");
      for (Vector2 at : _driver->DryPurrkins()) Tap(at);
    } else if (roll < 68) {
      Note("pause-key");
      _driver->Key("escape");
      Frames(Int(1, 90));
    } else if (roll < 76) {
      const char* name = kButtons[Int(0, std::size(kButtons) - 1)];
      Vector2 at;
      std::string why;
      if (_driver->ButtonCenter(name, at, why)) {
        Note(std::string("click ") + name);
        _driver->PointerDown(0, at, true);
        Frames(1);
        _driver->PointerUp(0);
      }
      Frames(Int(1, 30));
    } else if (roll < 79) {
      if (Int(0, 1)) {
        int wave = Int(0, app::kLastWave);
        Note("wave " + std::to_string(wave));
        _driver->StartWave(wave);
      } else {
        const char* scene = kScenes[Int(0, std::size(kScenes) - 1)];
        Note(std::string("scene ") + scene);
        _driver->LoadScene(scene);
      }
      Frames(Int(1, 120));
    } else if (roll < 84) {
      int frames = Int(60, 1800);
      // Any skill: the people's one-finger play lifts and presses far more often.
      auto skill =
          static_cast<app::BotSkill>(Int(0, static_cast<int>(app::kBotSkillNames.size()) - 1));
      Note("bot " + std::string(app::BotSkillName(skill)) + " " + std::to_string(frames) +
           " frames");
      for (int i = 0; i < frames && _failure.empty() && !_driver->GameOverOrWon(); ++i) {
        _driver->AutoplayStep(kFrame, skill);
        ++_frames;
        Check();
      }
      _driver->StopAutoplay();
      Frames(1);
    } else {
      int frames = Int(1, 240);
      Note("idle " + std::to_string(frames));
      Frames(frames);
    }
  }

  void Fail(const std::string& why) {
    if (_failure.empty()) _failure = why + " in " + engine::SceneManager::ActiveSceneName();
  }

  void Check() {
    purrkin::GameController* game = purrkin::GameController::Instance.Get();
    if (!game) {
      _game_ = nullptr;
      return;
    }
    ++_playFrames;
    int inPlay = game->PoolSize() + static_cast<int>(game->Purrkins.size());
    // The pool is made once, in each director's first frame (a reloaded scene's director may
    // sit at the old one's address); from then on it is counted.
    if (game != _game_ || _poolTotal == 0 || inPlay == 0) {
      _game_ = game;
      _poolTotal = inPlay;
    }
    if (inPlay != _poolTotal)
      Fail("pool + washer is " + std::to_string(inPlay) + ", was " + std::to_string(_poolTotal));

    std::set<int> ids;
    for (purrkin::Purrkin* p : game->Purrkins) {
      if (!ids.insert(p->ID).second) Fail("id " + std::to_string(p->ID) + " twice in the washer");
      if (!engine::IsFinite(p->transform().Position()))
        Fail("purrkin " + std::to_string(p->ID) + " at a non-finite position");
    }
    purrkin::Hanger* line = game->Hanger;
    if (!line) return;
    ids.clear();
    std::vector<int> slots = line->AvailableSlots;
    for (const auto& h : line->Purrkins) {
      if (!ids.insert(h->ID).second) Fail("id " + std::to_string(h->ID) + " twice on the line");
      slots.push_back(h->Slot);
    }
    std::sort(slots.begin(), slots.end());
    bool exact = static_cast<int>(slots.size()) == line->slotCount;
    for (size_t i = 0; exact && i < slots.size(); ++i) exact = slots[i] == static_cast<int>(i);
    if (!exact) {
      std::string shown;
      // Appended piece by piece: GCC 12 misreads " " + to_string as an overlapping copy.
      for (int s : slots) {
        shown += ' ';
        shown += std::to_string(s);
      }
      Fail("line slots are" + shown + ", not 0.." + std::to_string(line->slotCount - 1));
    }
  }

  app::Game _game{{.headless = true, .mute = true}};
  app::RealGameDriver* _driver = nullptr;
  std::mt19937_64 _random;
  uint64_t _seed;
  double _minutes;
  long _frames = 0, _playFrames = 0;
  std::map<std::string, long> _actions;
  std::deque<std::string> _recent;
  std::string _failure;
  purrkin::GameController* _game_ = nullptr;
  int _poolTotal = 0;
};

}  // namespace

int main(int argc, char** argv) {
  double minutes = 1;
  uint64_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--minutes")
      minutes = std::strtod(argv[i + 1], nullptr);
    else if (arg == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  if (!(minutes > 0)) {
    std::fprintf(stderr, "usage: purrkin-soak [--minutes M] [--seed N]\n");
    return 2;
  }
  // The soak's own warnings (refused pointers, missing buttons) are expected; errors are shown.
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  engine::Settings::SetCurrent({});
  engine::Application::SetHeadless(true);
  return Soak(seed, minutes).Run();
}
