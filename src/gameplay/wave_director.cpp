/*
 * Drives a play as one long coroutine on the GameController: DoLevel awaits the banner, spawns by
 * elapsed game time, waits for the washer and line to empty, records the clear and awaits the card
 * before looping. The wave index lives in the PlaySession, which each pass reads again. Tweens run
 * beside that routine and test their targets through Ref handles at each step. SetBanner belongs
 * before Begin, which clears the darkening only if it has been given one.
 */
#include "gameplay/wave_director.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/audio_manager.h"
#include "core/scene_transitioner.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/bowl_shaker.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/play_session.h"
#include "gameplay/purrkin.h"
#include "gameplay/result_card.h"
#include "gameplay/wave_bests.h"
#include "gameplay/wave_schedules.h"

namespace purrkin {

using engine::Vector3;
using engine::Mathf::Clamp01;

void WaveDirector::SetBanner(engine::RawImage* darken, engine::UiImage* towel,
                             engine::Text* towelText, engine::CanvasGroup* cleared) {
  _darken = darken;
  _towel = towel;
  _towelText = towelText;
  _cleared = cleared;
}

void WaveDirector::Begin() {
  _startTime = engine::Time::GameTime();
  _game.StartRoutine(DoLevel());
  if (_darken) _darken->SetColor(engine::Color{0, 0, 0, 0});
  _bannerHidden = true;
  KeepBannerHidden();
}

// Half the canvas plus half the banner plus the clearance puts the banner just past the edge. A
// canvas 1600 high with a banner 200 high gives 800 + 100 + 20 = 920, which beats a resting height
// of 800; a canvas 1080 high gives 660, so 800 stands.
float WaveDirector::HiddenBannerY() const {
  const engine::Canvas* canvas = _towel ? _towel->GetCanvas() : nullptr;
  const auto* t = _towel ? _towel->gameObject().Get<engine::UiTransform>() : nullptr;
  if (!canvas || !t) return _towelY;
  constexpr float kClearance = 20;
  return std::max(_towelY, canvas->RootRect().height / 2 + t->SizeDelta().y / 2 + kClearance);
}

void WaveDirector::KeepBannerHidden() {
  if (!_bannerHidden || !_towel) return;
  if (auto* t = _towel->gameObject().Get<engine::UiTransform>())
    t->SetAnchoredPosition({t->AnchoredPosition().x, HiddenBannerY()});
}

engine::Routine WaveDirector::DoLevel() {
  for (;;) {
    co_await DoStartLevel();
    // The clock and the peak restart after the banner, so schedule times count from the end of
    // DoStartLevel and not from the previous clear.
    _timeOfWaveStart = engine::Time::GameTime();
    _game.Load().ResetPeak();
    PlaySession& session = PlaySession::Current();
    auto schedule = GetLevelPurrkins(session.Wave());
    size_t next = 0;
    // At most one purrkin drops per frame: two entries due at the same moment fall on successive
    // frames, in list order.
    while (next < schedule.size()) {
      float elapsed = engine::Time::GameTime() - _timeOfWaveStart;
      if (elapsed >= schedule[next].first) {
        SpawnPurrkin(schedule[next].second);
        ++next;
      }
      co_await engine::NextFrame{};
    }
    co_await engine::WaitUntil{[this] {
      return _game.Load().Empty() && (!_game.Hanger || _game.Hanger->Purrkins.empty());
    }};
    WaveResult result;
    result.wave = session.Wave();
    result.washed = static_cast<int>(schedule.size());
    result.peak = _game.Load().PeakLoad();
    result.seconds = engine::Time::GameTime() - _timeOfWaveStart;
    // The maximum keeps a replay from lowering progress: clearing index 2 with 7 stored leaves 7,
    // while with 2 stored it writes 3. Progress and best are both recorded before the waits below,
    // so they do not depend on the card being closed.
    engine::Settings::Current().SetInt(kUnlockedWaveKey,
                                       std::max(session.Wave() + 1, StoredUnlockedWave()));
    // Past the last wave (a test's empty washer) there is nothing to keep, and a practice run
    // is no clear of the wave's own.
    const bool practice = session.Practice();
    const bool best = !practice && result.wave < kWaveCount && WaveBests::Record(result);
    ShowWaveCleared();
    // ShowWaveCleared returns at once; this second outlasts its 0.9 second cheer, so the card does
    // not appear over it.
    co_await engine::WaitSeconds{1};
    if (practice) {
      // Practice ends without a card and without moving the session to another wave. The co_return
      // keeps the loop from starting a further banner while the scene changes.
      session.SetPractice(false);
      co_await engine::WaitSeconds{1};
      _game.FadeMusic();
      Vantrel::SceneTransitioner::Transition("MenuScene", 1, true);
      _game.SetEnabled(false);
      co_return;
    }
    co_await ShowResult(result, best);
    // Advanced only after the card, which describes the old index. Clearing index 9 makes it 10,
    // equal to kWaveCount, and leads to the win scene.
    session.SetWave(session.Wave() + 1);
    if (session.Wave() >= kWaveCount) {
      co_await engine::WaitSeconds{2};
      _game.FadeMusic();
      Vantrel::SceneTransitioner::Transition("WinScene", 1, true);
      _game.SetEnabled(false);
      co_return;
    }
  }
}

// The card of the wave just cleared, until Continue or its own time runs out.
engine::Routine WaveDirector::ShowResult(WaveResult result, bool best) {
  if (!_resultCard || result.wave < 0 || result.wave >= kWaveCount) co_return;
  // Read runs after Record, so a clear that set a new best is already the best shown here.
  _resultCard->Show(result, best, WaveBests::Read(result.wave), _game.Load().MaxPurrkins);
  co_await engine::WaitUntil{[this] { return !_resultCard->Showing(); }};
}

bool WaveDirector::ShowingResult() const {
  return _resultCard && _resultCard->Showing();
}

// After two frame ends, the banner takes 3.5 seconds: one of waiting, then two from the start of
// the slide in to the start of the slide out, then half a second more. The slide out is only half
// done when the routine returns.
engine::Routine WaveDirector::DoStartLevel() {
  co_await engine::WaitEndOfFrame{};
  co_await engine::WaitEndOfFrame{};
  if (_towelText) {
    const PlaySession& session = PlaySession::Current();
    _towelText->SetText(session.Practice() ? std::string("How to play")
                                           : fmt::format("Wave {0}", session.Wave() + 1));
  }
  co_await engine::WaitSeconds{1};
  engine::Ref<engine::RawImage> dark(_darken);
  engine::UiTransform* banner = _towel ? _towel->gameObject().Get<engine::UiTransform>() : nullptr;
  engine::Ref<engine::UiTransform> bannerRef(banner);
  // The getter supplies the starting alpha, so one helper serves both directions, from whatever
  // darkness is on screen.
  auto fadeDark = [dark](float to) {
    if (!dark) return;
    engine::Tweens::To([dark] { return dark ? dark->GetColor().a : 0.0f; },
                       [dark](float a) {
                         if (dark) dark->SetColor(dark->GetColor().WithAlpha(a));
                       },
                       to, 1)
        .SetLink(dark.Get());
  };
  auto slideBanner = [bannerRef](float to, engine::Ease ease) {
    if (!bannerRef) return;
    engine::Tweens::To([bannerRef] { return bannerRef ? bannerRef->AnchoredPosition().y : 0.0f; },
                       [bannerRef](float y) {
                         if (bannerRef)
                           bannerRef->SetAnchoredPosition({bannerRef->AnchoredPosition().x, y});
                       },
                       to, 1)
        .SetEase(ease)
        .SetLink(bannerRef.Get());
  };
  fadeDark(0.5f);
  // Cleared before the slide begins, since KeepBannerHidden would otherwise put the banner back at
  // its hidden height every frame.
  _bannerHidden = false;
  slideBanner(0, engine::Ease::OutBack);
  co_await engine::WaitSeconds{0.5f};
  // Pointer blocking starts halfway through the fade in and ends halfway through the fade out.
  if (dark) dark->SetBlocksPointer(true);
  co_await engine::WaitSeconds{1.5f};
  // The target height is fixed here; if the window grows during the slide, KeepBannerHidden
  // corrects it once the flag is set again.
  slideBanner(HiddenBannerY(), engine::Ease::InBack);
  // Out of view once the slide ends; the wave loop does not wait for it.
  engine::Tweens::DelayedCall(1, [this] { _bannerHidden = true; }).SetLink(&_game);
  fadeDark(0);
  co_await engine::WaitSeconds{0.5f};
  if (dark) dark->SetBlocksPointer(false);
}

int WaveDirector::StoredUnlockedWave() {
  int stored = engine::Settings::Current().GetInt(kUnlockedWaveKey, 0);
  // The upper bound is the wave count, not the last index, because clearing the last wave stores
  // 10.
  int read = std::clamp(stored, 0, kWaveCount);
  // Every level button reads it; one warning per odd value is enough.
  static std::optional<int> warned;
  // An empty optional differs from every int, so the first odd value warns. A stored 12 warns once
  // and then stays quiet until a different odd value turns up.
  if (read != stored && warned != stored) {
    engine::Log::Warning("Stored {0} {1} is outside 0..{2}, read as {3}", kUnlockedWaveKey, stored,
                         kWaveCount, read);
    warned = stored;
  }
  return read;
}

void WaveDirector::SpawnPurrkin(float dirtLevels) {
  // Checked before the draw, so a lost game takes nothing out of the pool.
  if (_game.LOSE) return;
  Purrkin* p = _game.Load().TakeFromPool();
  if (!p) return;
  engine::GameObject& object = p->gameObject();
  // Parenting comes first so that the position and rotation set next have the last word.
  if (_game.Bowl) object.SetParent(&_game.Bowl->gameObject());
  object.transform().SetPosition(_spawnPosition);
  object.transform().SetRotation(_spawnRotation);
  int id = _game.Load().Admit(p);
  p->ID = id;
  Vector3 pos = object.transform().Position();
  // The depth id becomes z, giving purrkins that share the washer separate depths while x and y
  // stay at the spawn point.
  object.transform().SetPosition(Vector3(pos.x, pos.y, static_cast<float>(id)));
  p->DirtLevels = dirtLevels;
  p->Reset();
  // Activated last, once its place, id and dirt are set.
  object.SetActive(true);
}

void WaveDirector::SpawnPurrkins(int toSpawn) {
  _game.StartRoutine(SpawnPurrkinsInterval(toSpawn));
}

// A washer purrkin weighs 1 down to 0.5 as it nears the clean distance, and a hung one half its
// dirt. Two fresh, one halfway and one hung with dirt 1 make 2 + 0.75 + 0.5 = 3.25, floored to 3,
// so a count of 10 spawns 7. The load is measured once, before the first spawn; a negative
// difference spawns none.
void WaveDirector::SpawnPurrkinsToCount(int count) {
  float load = 0;
  for (Purrkin* p : _game.Load().Purrkins())
    load +=
        engine::Mathf::Lerp(1, 0.5f, Clamp01(p->DistanceTravelled / _game.PurrkinCleanDistance));
  if (_game.Hanger)
    for (const auto& h : _game.Hanger->Purrkins) load += 0.5f * h->Dirt();
  _game.StartRoutine(SpawnPurrkinsInterval(count - static_cast<int>(std::floor(load))));
}

engine::Routine WaveDirector::SpawnPurrkinsInterval(int count) {
  for (int i = 0; i < count; ++i) {
    SpawnPurrkin(static_cast<float>(GetNextDirtyLevel()));
    co_await engine::WaitSeconds{0.5f};
  }
}

int WaveDirector::GetNextDirtyLevel() {
  _dirtyCounter += _dirtyAmount;
  return _dirtyCounter >= 1 ? 2 : 1;
}

// Measured from Begin across all waves, not from the current wave's start: 30 seconds into the
// default 120 gives 0.25, and it stays at 1 after the end.
float WaveDirector::LevelProgress() const {
  return Clamp01((engine::Time::GameTime() - _startTime) / LevelDuration);
}

// The percent is a fraction from 0 to 1. Progress is clamped at 1, so a larger value would wait
// forever.
engine::Routine WaveDirector::WaitUntilLevelPercent(float percent) {
  while (LevelProgress() < percent) co_await engine::NextFrame{};
}

void WaveDirector::ShowWaveCleared() {
  // Two rising bells, a beat apart: short enough to end before the next banner.
  Vantrel::AudioManager::PlaySound("Sfx/chime2", 1);
  engine::Tweens::DelayedCall(0.16f, [] {
    Vantrel::AudioManager::PlaySound("Sfx/chime3", 1);
  }).SetLink(&_game);
  if (!_cleared) return;
  engine::Ref<engine::CanvasGroup> group(_cleared);
  auto* ui = _cleared->gameObject().Get<engine::UiTransform>();
  engine::Ref<engine::UiTransform> place(ui);
  // Read before the shift below, as it is where the pop must end. An earlier pop has to be
  // finished by then, or its halfway height would become the resting one.
  const float restY = ui ? ui->AnchoredPosition().y : 0;
  _cleared->gameObject().SetActive(true);
  _cleared->SetAlpha(0);
  auto alpha = [group](float to, float duration) {
    return &engine::Tweens::To([group] { return group ? group->Alpha() : 0.0f; },
                               [group](float a) {
                                 if (group) group->SetAlpha(a);
                               },
                               to, duration)
                .SetLink(group.Get());
  };
  alpha(1, 0.15f);
  // Starts at 0.7 seconds and lasts 0.2, so the group is switched off at 0.9, which is
  // kClearedShowTime.
  alpha(0, 0.2f)->SetDelay(kClearedShowTime - 0.2f).OnComplete([group] {
    if (group) group->gameObject().SetActive(false);
  });
  if (place) {
    place->SetAnchoredPosition({place->AnchoredPosition().x, restY - 40});
    engine::Tweens::To([place] { return place ? place->AnchoredPosition().y : 0.0f; },
                       [place](float y) {
                         if (place) place->SetAnchoredPosition({place->AnchoredPosition().x, y});
                       },
                       restY, 0.35f)
        .SetEase(engine::Ease::OutBack)
        .SetLink(place.Get());
  }
}

const std::string& WaveDirector::BannerText() const {
  // Static, so the reference returned when there is no label outlives the call.
  static const std::string kNone;
  return _towelText ? _towelText->GetText() : kNone;
}

// A missing banner also gives 0, the same height as one fully slid in.
float WaveDirector::BannerY() const {
  if (!_towel) return 0;
  auto* t = _towel->gameObject().Get<engine::UiTransform>();
  return t ? t->AnchoredPosition().y : 0;
}

}  // namespace purrkin
