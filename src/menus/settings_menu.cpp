/*
 * Connects the settings controls to the stored settings and handles the screen's ways out. Sliders
 * and switches keep no value of their own: they read the store, write to it and redraw from it, on
 * each update as well. SettingsMenu either calls the actions it was given, as a panel, or latches
 * itself off and changes scene.
 */
#include "menus/settings_menu.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/player_settings.h"
#include "core/scene_transitioner.h"
#include "core/sound_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/play_session.h"
#include "menus/menu_buttons.h"

namespace purrkin {

using Vantrel::PlayerSettings;
using Vantrel::SoundSettings;

float VolumeSlider::Value() const {
  return kind == Kind::Music ? SoundSettings::MusicVolume() : SoundSettings::EffectsVolume();
}

void VolumeSlider::SetValue(float value) {
  if (kind == Kind::Music)
    SoundSettings::SetMusicVolume(value);
  else
    SoundSettings::SetEffectsVolume(value);
  Refresh();
}

// Without a transform or a track width there is nothing to measure against, so the stored value
// comes back and a press changes nothing.
float VolumeSlider::ValueAt(float screenX) const {
  const auto* t = gameObject().Get<engine::UiTransform>();
  if (!t) return Value();
  engine::Rect r = t->ScreenRect();
  // Written as a negated test so that a NaN width is turned away along with zero and negative ones
  // before the division.
  if (!(r.width > 0)) return Value();
  float v = std::clamp((screenX - r.x) / r.width, 0.0f, 1.0f);
  // Snaps to whole percents. On a track from x 100 with width 300, a pointer at 176 gives 0.2533,
  // which rounds to step 25 and so 0.25. Pointers past either end were clamped to 0 or 1.
  return std::round(v / kStep) * kStep;
}

// The inverse of ValueAt along x, at half the track's height.
engine::Vector2 VolumeSlider::PointFor(float value) const {
  const auto* t = gameObject().Get<engine::UiTransform>();
  if (!t) return {};
  engine::Rect r = t->ScreenRect();
  return {r.x + r.width * std::clamp(value, 0.0f, 1.0f), r.y + r.height / 2};
}

void VolumeSlider::OnPointerDown(const engine::PointerEvent& e) {
  SetValue(ValueAt(e.position.x));
}

void VolumeSlider::OnDrag(const engine::PointerEvent& e) {
  SetValue(ValueAt(e.position.x));
}

void VolumeSlider::Refresh() {
  const float v = Value();
  if (Fill) Fill->SetFillAmount(v);
  if (Knob) {
    const auto* track = gameObject().Get<engine::UiTransform>();
    auto* knob = Knob->gameObject().Get<engine::UiTransform>();
    // The offset is measured from the middle of the track: with a width of 200, 0 gives -100, 0.5
    // gives 0 and 0.75 gives 50.
    if (track && knob) knob->SetAnchoredPosition({(v - 0.5f) * track->SizeDelta().x, 0});
  }
  if (Label) {
    const char* what = kind == Kind::Music ? "Music volume" : "Effects volume";
    // Rounded rather than cut off, since a float just under 29 would otherwise show as 28.
    Label->SetText(std::string(what) + ": " + std::to_string(std::lround(v * 100)) + " %");
  }
}

bool SettingToggle::On() const {
  switch (kind) {
    case Kind::ReducedMotion:
      return PlayerSettings::ReducedMotion();
    case Kind::ColourAssist:
      return PlayerSettings::ColourAssist();
    case Kind::LargerText:
      return PlayerSettings::LargerText();
    case Kind::LeftHanded:
      return PlayerSettings::LeftHanded();
    case Kind::Fullscreen:
      return PlayerSettings::Fullscreen();
  }
  // The switch has no default label, so a compiler that warns about unhandled enum values can
  // point out a Kind added later.
  return false;
}

void SettingToggle::Toggle() {
  // The new state is worked out once from the store, so a change made elsewhere since the last
  // redraw is respected.
  const bool on = !On();
  switch (kind) {
    case Kind::ReducedMotion:
      PlayerSettings::SetReducedMotion(on);
      break;
    case Kind::ColourAssist:
      PlayerSettings::SetColourAssist(on);
      break;
    case Kind::LargerText:
      PlayerSettings::SetLargerText(on);
      break;
    case Kind::LeftHanded:
      PlayerSettings::SetLeftHanded(on);
      break;
    case Kind::Fullscreen:
      PlayerSettings::SetFullscreen(on);
      break;
  }
  Vantrel::AudioManager::PlaySound(kMenuClick, 1);
  Refresh();
}

const char* SettingToggle::Title(Kind kind) {
  switch (kind) {
    case Kind::ReducedMotion:
      return "Reduced motion";
    case Kind::ColourAssist:
      return "Colour assist";
    case Kind::LargerText:
      return "Larger text";
    case Kind::LeftHanded:
      return "Left-handed";
    case Kind::Fullscreen:
      return "Full screen";
  }
  return "";
}

void SettingToggle::Refresh() {
  if (Label) Label->SetText(std::string(Title(kind)) + (On() ? ": on" : ": off"));
}

void SettingsMenu::Back() {
  if (!Enabled()) return;
  Vantrel::AudioManager::PlaySound(kMenuClick, 1);
  // With a close action the component is not latched off and no scene change starts. Return
  // straight after the call, as closing may destroy this object.
  if (Close) {
    Close();
    return;
  }
  SetEnabled(false);
  DisableInteractableButtons();
  Vantrel::SceneTransitioner::Transition("MenuScene", 1, false);
}

void SettingsMenu::ResetLessons() {
  if (!Enabled()) return;
  Vantrel::AudioManager::PlaySound(kMenuClick, 1);
  PlaySession::Current().ResetLessons();
  Say("Lessons reset: each shows again in its wave");
}

void SettingsMenu::HowToPlay() {
  if (!Enabled()) return;
  Vantrel::AudioManager::PlaySound(kMenuClick, 1);
  if (Practice) {
    // Closing may destroy this component's object; the way out is kept first.
    std::function<void()> practice = Practice;
    if (Close) Close();
    practice();
    return;
  }
  // Only this route leaves the scene from here, so only it shuts the buttons.
  SetEnabled(false);
  DisableInteractableButtons();
  StartHowToPlay();
}

void SettingsMenu::Say(const std::string& text) {
  if (!Notice) return;
  Notice->SetText(text);
  // Kept as a point in time, so a newer message replaces the text and pushes the end back by the
  // full period.
  _noticeUntil = engine::Time::RealTime() + kNoticeSeconds;
}

void SettingsMenu::OnUpdate() {
  // A negative time means no message is waiting, which keeps the text from being cleared again on
  // each update.
  if (Notice && _noticeUntil >= 0 && engine::Time::RealTime() >= _noticeUntil) {
    Notice->SetText("");
    _noticeUntil = -1;
  }
}

void StartHowToPlay() {
  // The session is set up before MainScene is asked for, so the practice state is in place when
  // the scene loads.
  PlaySession::Current().StartPractice();
  Vantrel::SceneTransitioner::Transition("MainScene", 1, true);
}

}  // namespace purrkin
