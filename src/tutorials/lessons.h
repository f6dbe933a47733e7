#pragma once
// Every lesson's learned flag by class name, in the order the lessons play, for the state dump,
// the bot and tests.

#include <utility>
#include <vector>

#include "gameplay/play_session.h"

namespace purrkin {

struct LessonFlag {
  const char* name;  // the lesson's class
  LessonId lesson;   // its learned flag in the play's session
};

const std::vector<LessonFlag>& LessonFlags();

}  // namespace purrkin
