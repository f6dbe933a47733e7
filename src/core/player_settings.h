#pragma once
// The player's comfort and accessibility choices, stored next to "unlocked_wave" in the same
// settings file (so they reach the disk with the same atomic write and survive a corrupt or
// unreadable file the same way): reduced motion, colour assist, larger text, a left-handed
// layout and the remembered window. Each is read where it acts, when it acts; a change from the
// settings screen is stored at once.
//
//   if (!Vantrel::PlayerSettings::ReducedMotion()) Shake(...);

#include <optional>

namespace Vantrel {

// A window's place and size in screen pixels while it is not full screen.
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
};

class PlayerSettings {
 public:
  static constexpr const char* kReducedMotionKey = "reduced_motion";
  static constexpr const char* kColourAssistKey = "colour_assist";
  static constexpr const char* kLargerTextKey = "larger_text";
  static constexpr const char* kLeftHandedKey = "left_handed";
  static constexpr const char* kFullscreenKey = "fullscreen";
  // Whether a game in a window keeps the input journals of its last runs (on when absent).
  static constexpr const char* kKeepJournalsKey = "keep_journals";
  static constexpr const char* kWindowXKey = "window_x";
  static constexpr const char* kWindowYKey = "window_y";
  static constexpr const char* kWindowWidthKey = "window_width";
  static constexpr const char* kWindowHeightKey = "window_height";
  // What larger text multiplies every UI font by.
  static constexpr float kLargerTextScale = 1.25f;
  // A remembered window smaller than this is not one a player would want back.
  static constexpr int kMinWindowSide = 160;

  static bool ReducedMotion();
  static bool ColourAssist();
  static bool LargerText();
  static bool LeftHanded();
  static bool Fullscreen();
  static bool KeepJournals();
  static void SetKeepJournals(bool on);
  static void SetReducedMotion(bool on);
  static void SetColourAssist(bool on);
  // Stores the choice and sets the UI's text scale at once.
  static void SetLargerText(bool on);
  static void SetLeftHanded(bool on);
  // Stores the choice and asks the window for it (a headless run only keeps the state).
  static void SetFullscreen(bool on);
  // Stores the window's state when it changed by other means (F11, the system); asks nothing.
  static void NoteFullscreen(bool on);

  // The text scale the choice stands for (1 or kLargerTextScale); ApplyTextScale hands it to
  // every Text.
  static float TextScale();
  static void ApplyTextScale();

  // The window as it was last left, when one is stored and plausible.
  static std::optional<WindowPlace> Window();
  static void SetWindow(const WindowPlace& place);
};

}  // namespace Vantrel
