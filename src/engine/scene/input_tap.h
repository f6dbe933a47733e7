#pragma once
// A listener on everything that crosses into the game from outside between and during frames:
// pointer and key events as the back end (or a scenario, or the bot) queues them, the window's
// events, the screen's size and density, the full-screen state, scripted button clicks, and
// each frame's real time step. The input journal listens here so that a run can be played
// again exactly; with no tap set (the default) each of these costs one test of a pointer.

#include <string>

#include "engine/scene/input.h"

namespace engine {

enum class WindowEvent : int;

class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void FrameBegins(float realDt) = 0;
  virtual void FrameEnds() = 0;
  virtual void Pointer(const PointerInput& event) = 0;
  virtual void KeyEvent(Key key, bool down) = 0;
  virtual void Window(WindowEvent event) = 0;
  virtual void ScreenSize(int width, int height, float dpi) = 0;
  virtual void FullScreen(bool on) = 0;
  virtual void Click(const std::string& buttonName) = 0;

  // The one tap of the process (none by default).
  static InputTap* Current() { return _current; }
  static void SetCurrent(InputTap* tap) { _current = tap; }

 private:
  static inline InputTap* _current = nullptr;
};

}  // namespace engine
