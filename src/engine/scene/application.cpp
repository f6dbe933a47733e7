/*
 * Keeps the window and screen state the game polls, and passes its requests to hooks the back end
 * may set. Reports from outside reach the current InputTap, if any, with their raw arguments
 * before state changes.
 */
#include "engine/scene/application.h"

#include "engine/base/log.h"
#include "engine/scene/input_tap.h"

namespace engine {

Platform Application::TargetPlatform() {
#if defined(__ANDROID__)
  return Platform::Android;
#elif defined(__APPLE__)
  return Platform::MacOS;
#elif defined(_WIN32)
  return Platform::Windows;
#elif defined(__EMSCRIPTEN__)
  return Platform::WebGL;
#else
  return Platform::Linux;
#endif
}

void Application::NotifyWindowEvent(WindowEvent event) {
  if (InputTap* tap = InputTap::Current()) tap->Window(event);
  switch (event) {
    case WindowEvent::FocusLost:
      // Losing focus and then being minimised adds 2, so one incident can raise the count more
      // than once.
      ++_s.interruptions;
      break;
    case WindowEvent::Minimized:
    case WindowEvent::EnteredBackground:
      ++_s.interruptions;
      _s.minimized = true;
      break;
    case WindowEvent::Restored:
    case WindowEvent::EnteredForeground:
      _s.minimized = false;
      break;
    case WindowEvent::FocusGained:
      break;
  }
}

void Application::NotifyFullScreen(bool on) {
  if (InputTap* tap = InputTap::Current()) tap->FullScreen(on);
  _s.fullScreen = on;
}

void Screen::Set(int width, int height, float dpi) {
  if (InputTap* tap = InputTap::Current()) tap->ScreenSize(width, height, dpi);
  // Zero means unset and would bring back the described app's size, so 0 or -5 is stored as 1.
  _s.width = width > 0 ? width : 1;
  _s.height = height > 0 ? height : 1;
  _s.dpi = dpi;
}

void Application::SetFullScreen(bool on) {
  // Stores the switch's answer, which may differ from the request.
  _s.fullScreen = _s.fullScreenSwitch ? _s.fullScreenSwitch(on) : on;
}

bool Application::OpenURL(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 &&
      url.rfind("mailto:", 0) != 0) {
    Log::Warning("Refusing to open {0}: not a web address", url);
    return false;
  }
  if (!_s.urlOpener) {
    Log::Info("Would open {0} (no browser in this run)", url);
    return false;
  }
  return _s.urlOpener(url);
}

}  // namespace engine
