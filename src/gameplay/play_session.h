#pragma once
// One play's state that outlives its scenes: the wave being played (the level select or the
// driver sets it, and the play scene reads it when it loads) and the lessons' learned flags,
// which hold parts of the rules back while a lesson shows. It is a service of the world, so a
// new world (a new game, a test, a replay) starts with a fresh one and nothing needs resetting.

#include <array>
#include <cstddef>

#include "engine/scene/world.h"

namespace purrkin {

// The lessons, in the order they play.
enum class LessonId : int {
  Wash,
  TapDry,
  Space,
  Wait,
  SwipeDry,
  TapDry2,
  SwipeDry2,
  Wash2,
  Detergent1,
  DetergentSwirl,
  Explode,
  Stinky,
  Detergent2,
  Detergent2Swirl,
  AfterCleanse,
  Count,
};

class PlaySession final : public engine::WorldService {
 public:
  // The current world's session, made on its first use.
  static PlaySession& Current();

  // The wave index (0 to 9) being played, or the one the play scene starts at when it loads.
  int Wave() const { return _wave; }
  void SetWave(int wave) { _wave = wave; }
  // A practice run of the first wave's lessons ("How to play"): once its wave is cleared the
  // play goes back to the main menu instead of on to the next wave. The level select clears it.
  bool Practice() const { return _practice; }
  void SetPractice(bool practice) { _practice = practice; }
  // Sets up "How to play": every lesson not learned, wave 0, a practice run.
  void StartPractice() {
    ResetLessons();
    _wave = 0;
    _practice = true;
  }

  // A lesson's learned flag: true, holding nothing, while the lesson is not in the scene; false
  // from the moment the lesson is built until it is learned or goes. The lessons write it; the
  // rules read it to know whether a lesson still holds them back.
  bool LessonDone(LessonId lesson) const { return _lessonDone[Index(lesson)]; }
  void SetLessonDone(LessonId lesson, bool done) { _lessonDone[Index(lesson)] = done; }
  // Marks every lesson as not learned, so each shows again when its wave is next played (the
  // settings screen's reset and "How to play"). The one place that forgets lessons.
  void ResetLessons() { _lessonDone.fill(false); }

 private:
  static size_t Index(LessonId lesson) { return static_cast<size_t>(lesson); }

  int _wave = 0;
  bool _practice = false;
  std::array<bool, static_cast<size_t>(LessonId::Count)> _lessonDone = AllDone();

  static constexpr std::array<bool, static_cast<size_t>(LessonId::Count)> AllDone() {
    std::array<bool, static_cast<size_t>(LessonId::Count)> flags{};
    flags.fill(true);
    return flags;
  }
};

}  // namespace purrkin
