/*
 * Measures what one frame of the game costs and what it showed. BotPlay works the soap finger,
 * then hands the frame to FrameMeter, which puts clock reads around the driver's frame and, under
 * callgrind, a stats dump that InclusiveCosts reads back. TagsNow and WorldBatchesNow look at the
 * world as it stands, so a caller pairs them with a frame's cost by calling them before the next
 * frame runs. Percentile then reduces the collected numbers.
 */
#include "play_measure.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PW_HAVE_CALLGRIND 1
#endif

#include "engine/audio/audio_system.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/play_session.h"
#include "gameplay/purrkin.h"
#include "gameplay/soap.h"
#include "tutorials/tutorial.h"

namespace bench {

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Rounds to the nearest rank, so the result is one of the samples and not a blend: 4 values at p
  // 0.5 give 0.5 * 3 + 0.5 = 2, the third smallest. p must lie in 0 to 1, where 1 gives the
  // largest.
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

PlayTags TagsNow() {
  PlayTags t;
  t.wave = purrkin::PlaySession::Current().Wave();
  auto* gc = purrkin::GameController::Instance.Get();
  // With no controller only the wave has been filled in.
  if (!gc) return t;
  bool lineFull = gc->Hanger && gc->Hanger->AvailableSlots.empty();
  float now = engine::Time::GameTime();
  for (const purrkin::Purrkin* p : gc->Purrkins) {
    // Tested before Landed(), so a purrkin still falling counts as fresh.
    if (now - p->InitTime < 1) ++t.fresh;
    if (!p->Landed()) continue;
    ++t.landed;
    float dirt = p->Dirt();
    if (dirt > 1) ++t.stinky;
    // A clean purrkin counts only while the hanger has a free slot, or when there is no hanger.
    // Dirt above 0 and up to 1 falls in neither count.
    if (dirt <= 0 && !lineFull) ++t.glowing;
  }
  t.detergent2 = gc->Detergent2RemainingTime > 0;
  for (const purrkin::SoapDispenser* s :
       engine::World::Current().FindObjectsOfType<purrkin::SoapDispenser>())
    t.soap = t.soap || s->_active;
  t.lesson = static_cast<bool>(purrkin::Tutorial::ShowingTutorial);
  return t;
}

int WorldBatchesNow() {
  static std::vector<engine::detail::WorldDrawable> drawables;
  static engine::DrawList list;
  // The list outlives the call, so batches left from the last one would be counted again without
  // this.
  list.Clear();
  engine::detail::CollectWorldDrawables(drawables);
  engine::detail::AppendWorldDrawables(drawables, list);
  return static_cast<int>(list.Batches().size());
}

double ThreadCpuUs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

void SetMixInFrame(bool mixInFrame) {
  // With another kind of device, or none, the cast gives null and nothing changes.
  if (auto* null = dynamic_cast<engine::NullAudioDevice*>(engine::AudioSystem::Device().get()))
    null->SetMixing(mixInFrame);
}

double ProcessCpuUs() {
  timespec ts{};
  // This clock adds up all the process's threads, so it can run ahead of wall time.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

namespace {

// The inclusive instructions of the calls into functions whose name starts with each prefix,
// read from one callgrind dump (names are compressed: "(id) name" the first time, "(id)" after).
std::vector<uint64_t> InclusiveCosts(const std::string& file,
                                     const std::vector<std::string>& prefixes) {
  std::vector<uint64_t> costs(prefixes.size(), 0);
  std::ifstream in(file);
  std::map<std::string, std::string> names;
  std::string line;
  int pending = -1;  // the prefix the last cfn= matched
  bool costNext = false;
  while (std::getline(in, line)) {
    if (costNext) {
      costNext = false;
      size_t space = line.find_last_of(' ');
      // The line after calls= ends in the inclusive cost: after a matching cfn=, "+3 4500" adds
      // 4500 to that prefix.
      if (pending >= 0 && space != std::string::npos)
        costs[static_cast<size_t>(pending)] += std::stoull(line.substr(space + 1));
      pending = -1;
      continue;
    }
    // Plain fn= lines are read too, since one may be where an id gets its name, and a later cfn=
    // then gives only the id.
    if (line.rfind("cfn=", 0) == 0 || line.rfind("fn=", 0) == 0) {
      bool callee = line[0] == 'c';
      std::string rest = line.substr(callee ? 4 : 3);
      std::string id = rest, name;
      if (size_t close = rest.find(')'); rest[0] == '(' && close != std::string::npos) {
        id = rest.substr(0, close + 1);
        // "(12) b2World::Step" has its name two places past the bracket; a bare "(12)" fails the
        // test and leaves the name empty, to be looked up by id.
        if (close + 2 <= rest.size()) name = rest.substr(close + 2);
        if (!name.empty()) names[id] = name;
      }
      if (!callee) continue;
      const std::string& full = names.count(id) ? names[id] : rest;
      pending = -1;
      for (size_t i = 0; i < prefixes.size(); ++i)
        if (full.rfind(prefixes[i], 0) == 0) pending = static_cast<int>(i);
    } else if (line.rfind("calls=", 0) == 0) {
      costNext = true;
    }
  }
  return costs;
}

}  // namespace

FrameMeter::FrameMeter(std::string callgrindOut) : _callgrindOut(std::move(callgrindOut)) {
#ifdef PW_HAVE_CALLGRIND
  // Outside valgrind the run goes on with timings only.
  if (!_callgrindOut.empty() && !RUNNING_ON_VALGRIND) {
    std::fprintf(stderr, "--callgrind needs the run under valgrind --tool=callgrind\n");
    _callgrindOut.clear();
  }
#else
  if (!_callgrindOut.empty())
    std::fprintf(stderr, "built without valgrind's header: no instruction counts\n");
  _callgrindOut.clear();
#endif
  const char* keep = std::getenv("PW_CALLGRIND_KEEP");
  _keepDumps = keep && std::strcmp(keep, "1") == 0;
}

FrameCost FrameMeter::Frame(app::RealGameDriver& driver) {
  FrameCost cost;
  engine::PhysicsSystem& physics = engine::PhysicsSystem::Get();
  uint64_t steps = physics.Steps();
#ifdef PW_HAVE_CALLGRIND
  if (CountsInstructions()) {
    // Zeroed before each frame, so the dump holds this frame alone.
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
  }
#endif
  // The CPU clock is read outside the wall clock at both ends, so its span includes the wall
  // clock's reads.
  double cpu = ThreadCpuUs();
  auto start = std::chrono::steady_clock::now();
  driver.Frame(kFrame);
  cost.wallUs =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  cost.cpuUs = ThreadCpuUs() - cpu;
#ifdef PW_HAVE_CALLGRIND
  if (CountsInstructions()) {
    CALLGRIND_DUMP_STATS;
    CALLGRIND_STOP_INSTRUMENTATION;
    std::string file = _callgrindOut + "." + std::to_string(++_dumps);
    std::vector<uint64_t> c = InclusiveCosts(file, {"engine::App::Frame", "b2World::Step"});
    // Same order as the prefixes passed in.
    cost.instructions = c[0];
    cost.box2dInstructions = c[1];
    if (!_keepDumps) std::remove(file.c_str());
  }
#endif
  // Box2D times its own step; at 60 frames a second a frame holds none or one.
  cost.box2dUs = 1000.0 * physics.Active().Native().GetProfile().step *
                 static_cast<double>(physics.Steps() - steps);
  return cost;
}

BotPlay::BotPlay(app::RealGameDriver& driver, int firstWave, int lastWave, float soapEvery)
    : _driver(driver), _lastWave(lastWave), _soapEvery(soapEvery) {
  driver.StartWave(firstWave);
  driver.StartBot();
}

bool BotPlay::Done() const {
  return _driver.GameOverOrWon() || purrkin::PlaySession::Current().Wave() > _lastWave;
}

bool BotPlay::Frame(FrameMeter& meter, FrameCost& cost) {
  // A finished game leaves the caller's cost untouched.
  if (Done()) return false;
  bool playing = engine::SceneManager::ActiveSceneName() == "MainScene";
  double now = engine::Time::GameTimeDouble();
  if (playing && purrkin::PlaySession::Current().Wave() != _wave) {
    _wave = purrkin::PlaySession::Current().Wave();
    // The soap's cycle restarts with each wave.
    _waveStart = now;
  }
  // A third finger on the soap for four seconds in every stretch of `_soapEvery`.
  constexpr int kSoapPointer = 2;
  // With _soapEvery at 20 the finger is down from second 16 to 20 of the wave, then 36 to 40. Zero
  // or less turns it off, and leaving the play scene lifts it.
  bool wantSoap = playing && _soapEvery > 0 &&
                  std::fmod(now - _waveStart, static_cast<double>(_soapEvery)) >
                      static_cast<double>(_soapEvery) - 4;
  if (wantSoap != _soapDown) {
    engine::Vector2 at;
    std::string error;
    // If the dispenser isn't found, _soapDown stays false and the press is tried again next frame.
    if (wantSoap && _driver.ObjectCenter("SoapDispenser", at, error)) {
      _driver.PointerDown(kSoapPointer, at, true);
      _soapDown = true;
    } else if (!wantSoap) {
      _driver.PointerUp(kSoapPointer);
      _soapDown = false;
    }
  }
  // The pointer calls come before this, outside the measured span.
  cost = meter.Frame(_driver);
  return true;
}

}  // namespace bench
