#pragma once
// The card between a cleared wave and the next banner: purrkins washed, the time, the peak load
// against the washer's limit, the stars it earns and whether it is the player's best. Continue
// (or a few seconds of game time, which the pause holds) sends it away. The scene builds the
// card and gives its parts; the wave director shows it and waits for it.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "gameplay/wave_bests.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace purrkin {

class ResultCard : public engine::Component {
 public:
  static constexpr float kShowSeconds = 6;

  // Set by the scene.
  engine::Text* Title = nullptr;
  engine::Text* Figures = nullptr;
  engine::Text* Best = nullptr;
  engine::Text* ContinueLabel = nullptr;
  std::vector<engine::UiImage*> Stars;
  std::shared_ptr<const engine::Sprite> StarSprite, NoStarSprite;

  // Fills in the card and shows it; `best` says whether this clear beat the stored one, which
  // `stored` holds now.
  void Show(const WaveResult& result, bool best, const WaveBest& stored, int limit);
  // Continue: the card goes.
  void Continue();
  bool Showing() const;
  const WaveResult& Result() const { return _result; }
  bool IsBest() const { return _best; }

 protected:
  void OnUpdate() override;

 private:
  void Refresh();
  WaveResult _result;
  bool _best = false;
  float _left = 0;
};

// "1:05" for 65 seconds.
std::string MinutesAndSeconds(float seconds);

}  // namespace purrkin
