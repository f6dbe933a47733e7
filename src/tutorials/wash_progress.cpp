#include "tutorials/wash_progress.h"

#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "tutorials/tutorial.h"

namespace purrkin {

void WashProgress::OnCreate() {
  _text = gameObject().Get<engine::Text>();
  _ui = gameObject().Get<engine::UiTransform>();
  if (_text) _color = _text->GetColor();
  if (_ui) _rest = _ui->AnchoredPosition();
}

void WashProgress::OnUpdate() {
  if (!_text) return;
  GameController* gc = GameController::Instance.Get();
  const float now = engine::Time::GameTime();
  // Every tap the line has refused for washing since the scene began; a new one restarts the
  // answer.
  if (gc && gc->Hanger && gc->Hanger->WashHoldRefusals != _refusalsSeen) {
    _refusalsSeen = gc->Hanger->WashHoldRefusals;
    _refusedAt = now;
  }
  const float since = now - _refusedAt;
  const bool refusing = _refusedAt >= 0 && since < kRefusalSeconds;
  // Words change only with what they say, and the counts stay short enough to be kept without
  // a heap block: play allocates nothing from frame to frame.
  const int left = refusing ? -1 : Tutorial::PurrkinNeedsWashCount();
  if (left != _shown || !_written) {
    _shown = left;
    _written = true;
    _text->SetText(refusing    ? std::string("Wash them all first!")
                   : left == 1 ? std::string("1 cat to wash")
                   : left <= 0 ? std::string("All clean!")
                               : std::to_string(left) + " cats to wash");
    _text->SetColor(refusing ? refusalColor : _color);
  }
  if (!_ui) return;
  engine::Vector2 at = _rest;
  if (refusing && since < kShakeSeconds)
    at.x += kShakeSize * (1 - since / kShakeSeconds) * std::sin(since * 2 * engine::kPi * 9);
  _ui->SetAnchoredPosition(at);
}

}  // namespace purrkin
