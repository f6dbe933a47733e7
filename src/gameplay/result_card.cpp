/*
 * Fills the card's texts and stars from one wave's result, then counts down until the card hides
 * itself. Showing it restarts the countdown, each update lowers the time left and rewrites the
 * Continue label, and the card goes when time runs out or Continue is called. Whether it is up is
 * read from its object's active state, not from a flag.
 */
#include "gameplay/result_card.h"

#include <fmt/format.h>

#include <cmath>

#include "core/audio_manager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace purrkin {

std::string MinutesAndSeconds(float seconds) {
  // Rounds before splitting, so 59.6 gives 1:00 rather than 0:60; negative times give 0:00.
  int whole = static_cast<int>(std::lround(std::max(0.0f, seconds)));
  return fmt::format("{0}:{1:02}", whole / 60, whole % 60);
}

void ResultCard::Show(const WaveResult& result, bool best, const WaveBest& stored, int limit) {
  _result = result;
  _best = best;
  _left = kShowSeconds;
  if (Title) Title->SetText(fmt::format("Wave {0} cleared!", result.wave + 1));
  if (Figures)
    Figures->SetText(fmt::format("Purrkins washed: {0}\nTime: {1}\nPeak load: {2} of {3}",
                                 result.washed, MinutesAndSeconds(result.seconds), result.peak,
                                 limit));
  if (Best)
    Best->SetText(best ? std::string("New best!")
                       : fmt::format("Best: peak {0} in {1}", stored.peak,
                                     MinutesAndSeconds(static_cast<float>(stored.seconds))));
  const int stars = WaveBests::StarsFor(result.peak);
  for (size_t i = 0; i < Stars.size(); ++i)
    Stars[i]->SetSprite(static_cast<int>(i) < stars ? StarSprite : NoStarSprite);
  gameObject().SetActive(true);
  Refresh();
}

void ResultCard::Continue() {
  // A call while the card is already hidden plays no sound.
  if (!Showing()) return;
  Vantrel::AudioManager::PlaySound("Sfx/wood3", 1);
  gameObject().SetActive(false);
}

bool ResultCard::Showing() const {
  return gameObject().ActiveInHierarchy();
}

void ResultCard::Refresh() {
  // Rounded up: 5.2 seconds left reads 6.
  if (ContinueLabel)
    ContinueLabel->SetText(
        fmt::format("Continue ({0})", static_cast<int>(std::ceil(std::max(0.0f, _left)))));
}

// Game time: a paused game keeps the card up.
void ResultCard::OnUpdate() {
  _left -= engine::Time::DeltaTime();
  Refresh();
  if (_left <= 0) gameObject().SetActive(false);
}

}  // namespace purrkin
