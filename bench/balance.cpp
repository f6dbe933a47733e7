// How winnable each wave is: the built-in bot plays every wave index on its own, from a fresh
// play scene, at each skill on ten seeds, and the table gives the wins, each wave's peak load
// (landed purrkins at once; the game is lost above 30) and the game time from the wave's first
// purrkin to the first one hung. A benchmark, not a test: it asserts nothing. Every play is a
// process of its own (the game keeps its state in statics), run several at a time.
//
//   balance [--seeds N] [--jobs N] [--waves A-B] [--skills perfect,expert,decent,casual]
//           [--no-detergent2] [--dpi-factor F] [--clean-distance D]
//
// --no-detergent2: the bot never presses the stinky purrkins' detergent. --dpi-factor F: the
// play scene takes the DPI step of a phone with that factor (the cleaning distance divided by
// it, the current scaled by it); a 390 x 844 phone at 460 dpi has 0.5 (390 / 640 x 326 / 460,
// 0.43, raised to the lower bound). --clean-distance D: the scene's cleaning distance, for
// trying another before changing the scene.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/game.h"
#include "app/game_driver.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "gameplay/game_controller.h"
#include "gameplay/play_session.h"

namespace {

struct Play {
  app::BotSkill skill;
  int wave;
  uint64_t seed;
};

struct Result {
  int won = 0;  // 1 won, 0 lost, -1 neither within the time
  int peakLoad = 0;
  double firstHang = -1;
  double seconds = 0;
};

struct Settings {
  int seeds = 10;
  int jobs = 8;
  int firstWave = 0, lastWave = 9;
  std::vector<app::BotSkill> skills = {app::BotSkill::Perfect, app::BotSkill::Expert,
                                       app::BotSkill::Decent, app::BotSkill::Casual};
  bool detergent2 = true;
  float dpiFactor = 1;
  float cleanDistance = 0;  // 0: the scene's own
};

// The longest a wave may take: the slowest schedule is 74 s long, and a lost wave ends sooner.
constexpr double kMaxGameSeconds = 400;

Result PlayOne(const Settings& s, const Play& play) {
  engine::Settings::SetCurrent({});
  engine::Random::InitState(play.seed);
  engine::Application::SetHeadless(true);
  app::Game game({.headless = true});
  app::RealGameDriver driver(game, nullptr);
  driver.StartWave(play.wave);
  app::AutoplayBot bot(play.skill, play.seed, s.detergent2);
  game.App().world().AddSystem(&bot);
  Result r;
  bool dpiTaken = false;
  while (engine::Time::GameTimeDouble() < kMaxGameSeconds) {
    driver.Frame(1.0f / 60.0f);
    purrkin::GameController* gc = purrkin::GameController::Instance.Get();
    // Once the scene's own DPI step (a factor of 1 on this desktop build) is behind it, well
    // before the banner has gone.
    if (gc && !dpiTaken && engine::Time::GameTimeDouble() > 0.5) {
      gc->DpiFactor = s.dpiFactor;
      if (s.cleanDistance > 0) gc->PurrkinCleanDistance = s.cleanDistance;
      gc->PurrkinCleanDistance /= s.dpiFactor;
      dpiTaken = true;
    }
    if (purrkin::PlaySession::Current().Wave() > play.wave) {
      r.won = 1;
      break;
    }
    if (engine::SceneManager::ActiveSceneName() == "GameoverScene" || (gc && gc->LOSE)) {
      r.won = 0;
      // The load that lost it, which the bot did not see.
      if (gc) r.peakLoad = gc->ActivePurrkinCount();
      break;
    }
    r.won = -1;
  }
  const app::AutoplayBot::WaveRecord& w =
      bot.Finished().empty() ? bot.Current() : bot.Finished().front();
  r.peakLoad = std::max(r.peakLoad, w.peakLoad);
  r.firstHang = w.firstHang;
  r.seconds = engine::Time::GameTimeDouble();
  bot.Release();
  game.App().world().RemoveSystem(&bot);
  return r;
}

std::vector<Result> PlayAll(const Settings& s, const std::vector<Play>& plays) {
  std::vector<Result> results(plays.size());
  std::map<pid_t, std::pair<size_t, int>> running;  // pid -> play, read end of its pipe
  size_t next = 0;
  auto reap = [&] {
    int status = 0;
    pid_t pid = wait(&status);
    auto it = running.find(pid);
    if (it == running.end()) return;
    auto [index, fd] = it->second;
    Result r;
    if (read(fd, &r, sizeof r) == static_cast<ssize_t>(sizeof r)) results[index] = r;
    close(fd);
    running.erase(it);
    std::fprintf(stderr, "\r%zu of %zu played", next - running.size(), plays.size());
  };
  while (next < plays.size() || !running.empty()) {
    if (next < plays.size() && static_cast<int>(running.size()) < s.jobs) {
      int fds[2];
      if (pipe(fds) != 0) std::abort();
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        // The plays' own logs ("No more purrkins in pool" as a wave overflows) would bury the
        // table.
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
        Result r = PlayOne(s, plays[next]);
        ssize_t n = write(fds[1], &r, sizeof r);
        _exit(n == static_cast<ssize_t>(sizeof r) ? 0 : 1);
      }
      close(fds[1]);
      running[pid] = {next, fds[0]};
      ++next;
    } else {
      reap();
    }
  }
  std::fprintf(stderr, "\n");
  return results;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool ParseArgs(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--seeds") {
      s.seeds = std::max(1, std::atoi(value().c_str()));
    } else if (a == "--jobs") {
      s.jobs = std::max(1, std::atoi(value().c_str()));
    } else if (a == "--waves") {
      std::string v = value();
      if (std::sscanf(v.c_str(), "%d-%d", &s.firstWave, &s.lastWave) != 2)
        s.firstWave = s.lastWave = std::atoi(v.c_str());
    } else if (a == "--skills") {
      s.skills.clear();
      std::string v = value() + ",";
      for (size_t at = 0, comma; (comma = v.find(',', at)) != std::string::npos; at = comma + 1) {
        std::optional<app::BotSkill> skill = app::BotSkillNamed(v.substr(at, comma - at));
        if (!skill) return false;
        s.skills.push_back(*skill);
      }
    } else if (a == "--no-detergent2") {
      s.detergent2 = false;
    } else if (a == "--dpi-factor") {
      s.dpiFactor = std::strtof(value().c_str(), nullptr);
      if (!(s.dpiFactor >= 0.5f && s.dpiFactor <= 2)) return false;
    } else if (a == "--clean-distance") {
      s.cleanDistance = std::strtof(value().c_str(), nullptr);
      if (!(s.cleanDistance > 0)) return false;
    } else {
      return false;
    }
  }
  return s.firstWave >= 0 && s.lastWave <= 9 && s.firstWave <= s.lastWave && !s.skills.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!ParseArgs(argc, argv, s)) {
    std::fprintf(stderr,
                 "usage: balance [--seeds N] [--jobs N] [--waves A-B] [--skills a,b,...] "
                 "[--no-detergent2] [--dpi-factor F] [--clean-distance D]\n");
    return 2;
  }
  std::vector<Play> plays;
  for (app::BotSkill skill : s.skills)
    for (int wave = s.firstWave; wave <= s.lastWave; ++wave)
      for (int seed = 1; seed <= s.seeds; ++seed)
        plays.push_back({skill, wave, static_cast<uint64_t>(seed)});
  std::vector<Result> results = PlayAll(s, plays);

  std::printf("each wave index from a fresh play scene, %d seeds; dpi factor %.2f%s", s.seeds,
              s.dpiFactor, s.detergent2 ? "" : "; detergent 2 never pressed");
  if (s.cleanDistance > 0) std::printf("; cleaning distance %.0f", s.cleanDistance);
  std::printf("\n");
  std::printf("won/played, peak load median (max), first hang median s after the first purrkin\n");
  std::printf("wave");
  for (app::BotSkill skill : s.skills)
    std::printf(" | %-24s", std::string(app::BotSkillName(skill)).c_str());
  std::printf("\n");
  for (int wave = s.firstWave; wave <= s.lastWave; ++wave) {
    std::printf("%4d", wave);
    for (app::BotSkill skill : s.skills) {
      int won = 0, played = 0, peakMax = 0;
      std::vector<double> peaks, hangs;
      for (size_t i = 0; i < plays.size(); ++i) {
        if (plays[i].skill != skill || plays[i].wave != wave) continue;
        const Result& r = results[i];
        ++played;
        won += r.won == 1;
        peaks.push_back(r.peakLoad);
        peakMax = std::max(peakMax, r.peakLoad);
        if (r.firstHang >= 0) hangs.push_back(r.firstHang);
      }
      char cell[64];
      std::snprintf(cell, sizeof cell, "%2d/%-2d %4.1f (%2d) %5.1f s", won, played, Median(peaks),
                    peakMax, Median(hangs));
      std::printf(" | %-24s", cell);
    }
    std::printf("\n");
  }
  return 0;
}
