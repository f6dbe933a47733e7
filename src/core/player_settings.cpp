/*
 * Reads and writes the player's choices straight through the shared settings store and keeps no
 * copy, so a getter sees the latest stored value. Switches are stored as 1 or 0. Setting larger
 * text or full screen also acts on the running program. The window's four numbers are written one
 * by one through Keep and read back only as a full set.
 */
#include "core/player_settings.h"

#include "engine/base/settings.h"
#include "engine/scene/application.h"
#include "engine/ui/text.h"

namespace Vantrel {
namespace {

// An absent key reads as off, and a stored number other than 0 as on.
bool Flag(const char* key) {
  return engine::Settings::Current().GetInt(key, 0) != 0;
}

void SetFlag(const char* key, bool on) {
  engine::Settings::Current().SetInt(key, on ? 1 : 0);
}

// Writes only what changed: each write is a whole atomic save of the file.
void Keep(const char* key, int value) {
  engine::Settings& s = engine::Settings::Current();
  // Without the HasKey test, a value equal to what an absent key reads as would not be stored, and
  // Window needs all four keys.
  if (!s.HasKey(key) || s.GetInt(key) != value) s.SetInt(key, value);
}

}  // namespace

bool PlayerSettings::ReducedMotion() {
  return Flag(kReducedMotionKey);
}
bool PlayerSettings::ColourAssist() {
  return Flag(kColourAssistKey);
}
bool PlayerSettings::LargerText() {
  return Flag(kLargerTextKey);
}
bool PlayerSettings::LeftHanded() {
  return Flag(kLeftHandedKey);
}
bool PlayerSettings::Fullscreen() {
  return Flag(kFullscreenKey);
}

void PlayerSettings::SetReducedMotion(bool on) {
  SetFlag(kReducedMotionKey, on);
}
void PlayerSettings::SetColourAssist(bool on) {
  SetFlag(kColourAssistKey, on);
}
bool PlayerSettings::KeepJournals() {
  // Absent means on here, so this cannot go through Flag, whose default is off.
  return engine::Settings::Current().GetInt(kKeepJournalsKey, 1) != 0;
}

void PlayerSettings::SetKeepJournals(bool on) {
  engine::Settings::Current().SetInt(kKeepJournalsKey, on ? 1 : 0);
}

void PlayerSettings::SetLeftHanded(bool on) {
  SetFlag(kLeftHandedKey, on);
}

void PlayerSettings::SetLargerText(bool on) {
  // Stored first, because ApplyTextScale reads the choice back from the settings.
  SetFlag(kLargerTextKey, on);
  ApplyTextScale();
}

void PlayerSettings::SetFullscreen(bool on) {
  SetFlag(kFullscreenKey, on);
  engine::Application::SetFullScreen(on);
}

void PlayerSettings::NoteFullscreen(bool on) {
  if (Fullscreen() != on) SetFlag(kFullscreenKey, on);
}

float PlayerSettings::TextScale() {
  return LargerText() ? kLargerTextScale : 1.0f;
}

void PlayerSettings::ApplyTextScale() {
  engine::Text::SetSizeScale(TextScale());
}

std::optional<WindowPlace> PlayerSettings::Window() {
  engine::Settings& s = engine::Settings::Current();
  for (const char* key : {kWindowXKey, kWindowYKey, kWindowWidthKey, kWindowHeightKey})
    if (!s.HasKey(key)) return std::nullopt;
  WindowPlace place{s.GetInt(kWindowXKey), s.GetInt(kWindowYKey), s.GetInt(kWindowWidthKey),
                    s.GetInt(kWindowHeightKey)};
  // A 159 by 600 window is refused and 160 by 160 passes; x and y are not limited and may be
  // negative.
  if (place.width < kMinWindowSide || place.height < kMinWindowSide) return std::nullopt;
  return place;
}

void PlayerSettings::SetWindow(const WindowPlace& place) {
  if (place.width < kMinWindowSide || place.height < kMinWindowSide) return;
  Keep(kWindowXKey, place.x);
  Keep(kWindowYKey, place.y);
  Keep(kWindowWidthKey, place.width);
  Keep(kWindowHeightKey, place.height);
}

}  // namespace Vantrel
