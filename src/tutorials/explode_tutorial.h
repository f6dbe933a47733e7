#pragma once
// Wave 4: the washer is getting crowded. Shows while at least MinPurrkins have landed and ends
// once the load is below that again; a wave that never gets that full never sees it.

#include "tutorials/tutorial.h"

namespace purrkin {

class ExplodeTutorial : public Lesson<ExplodeTutorial> {
 public:
  static constexpr LessonId kLesson = LessonId::Explode;

 protected:
  bool ShouldActivate() override;
  void ActiveUpdate() override;
};

}  // namespace purrkin
