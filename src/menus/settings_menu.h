#pragma once
// The settings screen's controls: volume sliders, on/off switches for each comfort choice, the
// lesson reset, "How to play" and the way back. Every change is stored at once (see
// Vantrel::SoundSettings and Vantrel::PlayerSettings) and takes effect at once.
//
// The screen is a scene of its own from the main menu ("SettingsScene") and a panel over the
// play scene from the pause menu; `Back` knows which it is by the close action it was given.

#include <functional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace purrkin {

// A horizontal slider from 0 to 1 in whole percent: a press or a drag anywhere on its object
// sets the value under the pointer. Its picture follows the stored value, so a change from
// anywhere else shows too.
class VolumeSlider : public engine::Component, public engine::IPointerHandler {
 public:
  enum class Kind : int { Music = 0, Effects = 1 };
  static constexpr float kStep = 0.01f;
  Kind kind = Kind::Music;
  engine::UiImage* Fill = nullptr;
  engine::UiImage* Knob = nullptr;
  engine::Text* Label = nullptr;

  float Value() const;
  void SetValue(float value);
  // The value a pointer at this screen x stands for, from the slider's track on screen.
  float ValueAt(float screenX) const;
  // The screen point that stands for a value (what a player would press to set it).
  engine::Vector2 PointFor(float value) const;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;

 protected:
  void OnStart() override { Refresh(); }
  void OnUpdate() override { Refresh(); }

 private:
  void Refresh();
};

// An on/off switch for one comfort choice; its label says what it is now ("Larger text: on").
class SettingToggle : public engine::Component {
 public:
  enum class Kind : int { ReducedMotion, ColourAssist, LargerText, LeftHanded, Fullscreen };
  Kind kind = Kind::ReducedMotion;
  engine::Text* Label = nullptr;

  bool On() const;
  void Toggle();
  static const char* Title(Kind kind);

 protected:
  void OnStart() override { Refresh(); }
  void OnUpdate() override { Refresh(); }

 private:
  void Refresh();
};

class SettingsMenu : public engine::Component {
 public:
  // What Back does: from the main menu, the way back to it; over the play scene, closing the
  // panel. Unset: back to "MenuScene".
  std::function<void()> Close;
  // What "How to play" does: unset, StartHowToPlay(); over a wave, the play's own way out,
  // which asks first (the panel closes so the question shows).
  std::function<void()> Practice;
  // Says for a moment what the last action did ("Lessons reset").
  engine::Text* Notice = nullptr;
  static constexpr float kNoticeSeconds = 2.5f;

  void Back();
  void ResetLessons();
  void HowToPlay();

 protected:
  void OnUpdate() override;

 private:
  void Say(const std::string& text);
  float _noticeUntil = -1;
};

// Replays the first wave's lessons in a practice run: every lesson not learned, wave 0, and
// back to the main menu when it is cleared. The pause menu and the settings screen both start
// it here.
void StartHowToPlay();

}  // namespace purrkin
