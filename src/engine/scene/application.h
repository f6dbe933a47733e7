#pragma once
// What the game may ask of the platform: the screen, the target frame rate, the build target,
// opening a web page, quitting. The back end (SDL window or headless) fills these in.

#include <functional>
#include <string>
#include <utility>

#include "engine/base/app_description.h"

namespace engine {

enum class Platform : int { Linux = 0, Windows = 1, MacOS = 2, Android = 3, IOS = 4, WebGL = 5 };

// What the window or the system did to the game from outside: the back end reports these, a
// scenario can stand in for it.
enum class WindowEvent : int {
  FocusLost = 0,
  FocusGained = 1,
  Minimized = 2,
  Restored = 3,
  EnteredBackground = 4,
  EnteredForeground = 5,
};

namespace detail {
struct ApplicationState {
  int targetFrameRate = -1;
  bool quitRequested = false;
  bool headless = true;
  int interruptions = 0;
  bool minimized = false;
  bool closeGuarded = false;
  int closeRequests = 0;
  bool fullScreen = false;
  std::function<bool(const std::string&)> urlOpener;
  std::function<void(int)> vibrator;
  std::function<bool(bool)> fullScreenSwitch;
};
}  // namespace detail

class Application {
 public:
  static Platform TargetPlatform();
  static bool IsSplashFinished() { return true; }
  static int TargetFrameRate() { return _s.targetFrameRate; }
  static void SetTargetFrameRate(int fps) { _s.targetFrameRate = fps; }
  static void Quit() { _s.quitRequested = true; }
  static bool QuitRequested() { return _s.quitRequested; }
  // The player closes the window: the game quits at once, unless a scene guards the close
  // (a wave in progress would be lost); then the request is counted for that scene to ask.
  static void RequestClose() {
    if (_s.closeGuarded)
      ++_s.closeRequests;
    else
      Quit();
  }
  static void SetCloseGuarded(bool guarded) { _s.closeGuarded = guarded; }
  static bool CloseGuarded() { return _s.closeGuarded; }
  static int CloseRequests() { return _s.closeRequests; }
  // Opens a web page in the player's browser; never through a shell.
  static bool OpenURL(const std::string& url);
  static bool IsHeadless() { return _s.headless; }
  // Focus lost, minimised and entered the background each count one interruption; a reader
  // keeps the count it saw last and acts when it has grown.
  static void NotifyWindowEvent(WindowEvent event);
  static int Interruptions() { return _s.interruptions; }
  // Minimised or in the background: nobody can see or hear the game.
  static bool Minimized() { return _s.minimized; }
  // A short buzz of the device, where it has one and the player allows it; nothing elsewhere.
  static void Vibrate(int milliseconds) {
    if (_s.vibrator) _s.vibrator(milliseconds);
  }
  // Whether the window covers the whole screen. Asking for it goes to the window back end; a
  // run without a window only keeps the state.
  static bool FullScreen() { return _s.fullScreen; }
  static void SetFullScreen(bool on);

  // Set by the back end.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener) {
    _s.urlOpener = opener;
  }
  // Switches the window and returns whether it now covers the screen.
  static void SetFullScreenSwitch(std::function<bool(bool)> change) {
    _s.fullScreenSwitch = std::move(change);
  }
  // The window went full screen or back (F11, or the system) without being asked here.
  static void NotifyFullScreen(bool on) { _s.fullScreen = on; }
  static void SetHeadless(bool headless) { _s.headless = headless; }
  static void SetVibrator(std::function<void(int)> vibrator) { _s.vibrator = std::move(vibrator); }
  static void ResetQuit() { _s.quitRequested = false; }
  static void ResetWindowState() {
    _s.interruptions = 0;
    _s.minimized = false;
    _s.closeGuarded = false;
    _s.closeRequests = 0;
  }

 private:
  static inline detail::ApplicationState _s;
};

namespace detail {
struct ScreenState {
  int width = 0;  // 0 until set: the described app's screen
  int height = 0;
  float dpi = 96;
};
}  // namespace detail

// The drawable area in pixels and its density; until the back end sets it, the screen the app
// describes.
class Screen {
 public:
  static int Width() { return _s.width > 0 ? _s.width : AppDescription::Current().screenWidth; }
  static int Height() { return _s.height > 0 ? _s.height : AppDescription::Current().screenHeight; }
  static float Dpi() { return _s.dpi; }
  static void Set(int width, int height, float dpi) {
    _s.width = width > 0 ? width : 1;
    _s.height = height > 0 ? height : 1;
    _s.dpi = dpi;
  }

 private:
  static inline detail::ScreenState _s;
};

}  // namespace engine
