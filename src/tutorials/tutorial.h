#pragma once
// The base of every hint overlay of the play scene. Each lesson is a Tutorial on its own UI
// element (whose canvas group fades the whole overlay); its per-frame driver lets at most one
// lesson show at a time (ShowingTutorial), asks the waiting ones ShouldActivate every frame and
// the showing one ActiveUpdate, until the lesson calls Finish. Fades and the release after them
// run on scaled game time, so the pause freezes them.

#include <functional>

#include "engine/scene/component.h"
#include "gameplay/play_session.h"

namespace engine {
class CanvasGroup;
class ParticleSystem;
}  // namespace engine

namespace purrkin {

class Tutorial : public engine::Component {
 public:
  static constexpr float kFadeDuration = 0.5f;
  static constexpr float kReleaseDelay = 0.2f;

  // The lesson that shows now, from its Activate until 0.2 s after its fade-out ends. Weak, so
  // that a lesson of an earlier load of the play scene reads as none.
  static inline engine::Ref<Tutorial> ShowingTutorial;

  engine::CanvasGroup* _canvasGroup = nullptr;
  int tweenId = -1;
  bool _finishing = false;

  // Counters over the purrkins of the play scene; the three washer ones skip purrkins that are
  // still dropping in.
  static int PurrkinNeedsWashCount();     // dirt above 0
  static int PurrkinNeedsCleanseCount();  // dirt above 1: stinky
  static int PurrkinNeedsTapCount();      // clean, waiting for a tap onto the line
  static int PurrkinNeedsSwipeCount();    // dry on the line, waiting for the basket

  // The class name of the showing lesson, or "" (for the state dump).
  static std::string ShowingName();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  virtual void Activate();
  virtual bool ShouldActivate() { return false; }
  virtual void ActiveUpdate() {}
  virtual void Finish();

  // The lessons' shared pieces: the wave test, the particle highlight that is on exactly while
  // the lesson shows, and the markers that the tap lessons set on clean purrkins.
  static bool InWave(int wave);
  static void SetHighlight(engine::ParticleSystem* system, bool on);
  engine::Routine MarkCleanPurrkins(engine::ParticleSystem* const& particles);
  // Carries each marker along with its purrkin as the load turns; a marker whose purrkin has
  // left the washer (hung) ends.
  static void FollowMarkedPurrkins(engine::ParticleSystem* particles);

 private:
  // Stops the running fade; the release a fade out carries runs at once.
  void CancelFade();
  // release: the fade out of Finish, which gives the slot up once it ends.
  void FadeTo(float alpha, bool release);
  // Frees the slot for the next lesson a moment after this one has gone.
  void Release();

  bool _releaseAfterFade = false;
};

// What every concrete lesson shares: its own learned flag `Done` in the play's session (one per
// lesson, named by the class's kLesson), true, nothing held, in a scene without the lesson;
// false from the moment the lesson is built, so that whatever starts before it in the scene's
// first frame already reads it so; true again when the lesson goes.
template <typename Self>
class Lesson : public Tutorial {
 public:
  static bool Done() { return PlaySession::Current().LessonDone(Self::kLesson); }
  static void SetDone(bool done) { PlaySession::Current().SetLessonDone(Self::kLesson, done); }

 protected:
  void OnCreate() override {
    Tutorial::OnCreate();
    SetDone(false);
  }
  void OnStart() override {
    Tutorial::OnStart();
    SetDone(false);
  }
  void OnDestroy() override { SetDone(true); }
};

// A lesson with a particle highlight at the control to use; the highlight's object is active
// exactly while the lesson shows.
template <typename Self>
class HighlightedLesson : public Lesson<Self> {
 public:
  engine::ParticleSystem* System = nullptr;

 protected:
  void OnStart() override {
    Lesson<Self>::OnStart();
    Tutorial::SetHighlight(System, false);
  }
  void Activate() override {
    Tutorial::Activate();
    Tutorial::SetHighlight(System, true);
  }
  void Finish() override {
    Tutorial::Finish();
    Tutorial::SetHighlight(System, false);
  }
};

}  // namespace purrkin
