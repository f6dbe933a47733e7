#pragma once
// Colour assist's badge on a purrkin: in the washer a sign for dirty, stinky or clean; on the
// line one for wet or dry. It stands upright beside the part it follows whatever the ragdoll
// does, and shows only while the player has colour assist on.

#include <memory>

#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace purrkin {

class ColourAssistMarker;

// Whether the renderer is a colour assist badge (which a figure leaves out of its own looks).
bool IsAssistMarker(const engine::SpriteRenderer& renderer);

class ColourAssistMarker : public engine::Component {
 public:
  enum class State : int { None = 0, Dirty, Stinky, Clean, Wet, Dry };
  static constexpr int kStates = 6;

  // The sprite for each state (None shows nothing).
  std::shared_ptr<const engine::Sprite> Signs[kStates];
  engine::SpriteRenderer* Renderer = nullptr;
  // The part it stands beside (a purrkin's head, a hanging purrkin's body), and how far off.
  engine::Transform* Follow = nullptr;
  engine::Vector2 Offset{0, 0};

  // What the badge shows now (None while colour assist is off or nothing applies).
  State Shown() const { return _shown; }
  static const char* Name(State state);
  // The state a purrkin in the washer or on the line is in, from its dirt or wetness.
  static State ForWasher(float dirt);
  static State ForLine(float wetness, bool collecting);

 protected:
  void OnLateUpdate() override;

 private:
  State Current() const;
  State _shown = State::None;
};

// A sign in the UI (the detergent buttons' dirt signs) shown only while colour assist is on.
class ColourAssistSign : public engine::Component {
 protected:
  void OnLateUpdate() override;
};

}  // namespace purrkin
