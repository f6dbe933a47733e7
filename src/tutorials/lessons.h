#pragma once
// Every lesson's Done flag by class name, in the order the lessons play, for the state dump,
// the bot and tests.

#include <utility>
#include <vector>

namespace purrkin {

struct LessonFlag {
  const char* name;
  bool* done;
};

const std::vector<LessonFlag>& LessonFlags();

// Marks every lesson as not learned, so each shows again when its wave is next played (the
// settings screen's reset and "How to play"). The one place that forgets lessons.
void ResetLessons();

}  // namespace purrkin
