/*
 * Shows a purrkin's state as a sign beside it while the colour assist setting is on. Each late
 * update works the state out afresh from the Purrkin or HangingPurrkin above the marker, then
 * places the marker by the object it follows. ColourAssistSign ties a graphic to the same setting.
 */
#include "gameplay/colour_assist_marker.h"

#include "core/player_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "gameplay/hanger.h"
#include "gameplay/purrkin.h"

namespace purrkin {

bool IsAssistMarker(const engine::SpriteRenderer& renderer) {
  return renderer.gameObject().Get<ColourAssistMarker>() != nullptr;
}

const char* ColourAssistMarker::Name(State state) {
  switch (state) {
    case State::Dirty:
      return "dirty";
    case State::Stinky:
      return "stinky";
    case State::Clean:
      return "clean";
    case State::Wet:
      return "wet";
    case State::Dry:
      return "dry";
    case State::None:
      break;
  }
  return "";
}

// Dirt of 1.5 gives Stinky, exactly 1 still gives Dirty, and 0 gives Clean.
ColourAssistMarker::State ColourAssistMarker::ForWasher(float dirt) {
  // More than one level of dirt left is stinky, as the stink fumes and the slower cleaning say.
  if (dirt > 1) return State::Stinky;
  return dirt > 0 ? State::Dirty : State::Clean;
}

// Collecting outranks wetness: a purrkin being collected has no sign even while wet.
ColourAssistMarker::State ColourAssistMarker::ForLine(float wetness, bool collecting) {
  if (collecting) return State::None;
  return wetness > 0 ? State::Wet : State::Dry;
}

ColourAssistMarker::State ColourAssistMarker::Current() const {
  if (!Vantrel::PlayerSettings::ColourAssist()) return State::None;
  if (auto* p = gameObject().GetInParent<Purrkin>()) return ForWasher(p->Dirt());
  if (auto* h = gameObject().GetInParent<HangingPurrkin>())
    return ForLine(h->Dirt(), h->Collecting());
  return State::None;
}

void ColourAssistMarker::OnLateUpdate() {
  if (!Renderer || !Follow) return;
  State state = Current();
  if (state != _shown) {
    _shown = state;
    // The state's value is the index, so Signs must keep the order of State; a change to None is
    // looked up here too.
    Renderer->SetSprite(Signs[static_cast<int>(state)]);
  }
  // A purrkin back from its pool has its looks reset, this one's among them.
  if (Renderer->Enabled() != (state != State::None)) Renderer->SetEnabled(state != State::None);
  if (state == State::None) return;
  engine::Transform& t = transform();
  engine::Vector3 at = Follow->Position();
  t.SetPosition(engine::Vector3(at.x + Offset.x, at.y + Offset.y, at.z - 1));
  // Set in world space, so the sign stays upright when its parent turns.
  t.SetRotation(0);
}

}  // namespace purrkin

namespace purrkin {

void ColourAssistSign::OnLateUpdate() {
  const bool on = Vantrel::PlayerSettings::ColourAssist();
  // Switches the graphic alone, so this component keeps updating and can show it again.
  if (auto* g = gameObject().Get<engine::Graphic>(); g && g->Enabled() != on) g->SetEnabled(on);
}

}  // namespace purrkin
