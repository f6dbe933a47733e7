#pragma once
// The SDL back end: a window with an OpenGL ES 2.0 context, input fed into engine::Input, the
// screen size and density fed into engine::Screen, URLs opened with SDL_OpenURL (never a shell).
// The headless back end is App::RunFrames without any of this.
//
//   engine::SdlPlatform platform;
//   if (!platform.Open({})) { fputs(platform.Error().c_str(), stderr); return kExitNoDisplay; }
//   return engine::RunWindowed(app, platform, {});
//
// Offscreen (for CI and screenshots): WindowOptions::offscreen picks SDL's "offscreen" video
// driver, which gives a real GL ES context through EGL (Mesa's llvmpipe) with no X server.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/window_size.h"
#include "engine/scene/input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class App;

// The exit code for "no display or no GL ES 2.0 context".
inline constexpr int kExitNoDisplay = 3;

struct Image;

struct WindowOptions {
  // 0 x 0: the largest portrait 9:16 window for the display (see window_size.h). Any size is
  // shrunk to the display's usable area.
  int width = 0;
  int height = 0;
  std::string title;  // "" for the app's name
  // SDL's offscreen video driver: no window shown, GL still works. Without it, SDL's offscreen
  // and dummy drivers are refused (no display), so a game never runs unseen.
  bool offscreen = false;
  bool vsync = true;
  bool fullscreen = false;
  // Where the window's top-left corner goes, in screen pixels; centred when unset or when no
  // display shows enough of the window there (a monitor that has gone since).
  bool placed = false;
  int x = 0, y = 0;
  // The smallest size the player can give the window; by default kMinimumWindow on a desktop
  // and none offscreen (a picture is made at the size asked) or where the system sizes the
  // window (phones, the browser).
  std::optional<WindowSize> minimum;
};

// A window's place and size in screen pixels (not the drawable's, which is larger on a high
// density display).
struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Opens the window and its GL ES 2.0 context, makes it current and fills in Screen and
  // Application (not headless, the URL opener). False when there is no display or no context;
  // Error() then holds one clear message for the player (it suggests --headless).
  bool Open(const WindowOptions& options);
  const std::string& Error() const { return _error; }
  bool IsOpen() const { return _window != nullptr; }

  // SDL events taken in one frame at most; a flood beyond waits for the next frames.
  static constexpr int kMaxEventsPerFrame = 1024;

  // Takes the pending SDL events, at most kMaxEventsPerFrame: pointers and keys into Input
  // (a run of moves of one pointer, with nothing between, merged into its last), resizes into
  // Screen, F11 into a full-screen toggle, a quit into QuitRequested() and the window's close
  // into Application::RequestClose() at once, wherever they wait.
  void PollEvents();
  // Pointer moves merged into a later move of the same pointer since the window opened.
  long MergedMoves() const { return _mergedMoves; }
  bool QuitRequested() const { return _quit; }
  // Shows the drawn frame (waits for the display's refresh when vsync is on).
  void Present();

  // The title bar's and the task bar's picture (premultiplied RGBA, as the art draws it).
  void SetIcon(const Image& icon);
  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return _fullscreen; }
  // The window's place and size when it last stood as a window (not full screen), for the next
  // run to open it there again.
  WindowRect WindowedRect() const { return _windowed; }
  // Whether the swap waits for the display (asked for and granted by the driver).
  bool VsyncOn() const { return _vsync; }
  // The display's refresh rate in hertz, 60 when SDL does not know it.
  int RefreshRate() const;
  // The smallest size the window can be given, in logical pixels (0 x 0: none).
  WindowSize MinimumSize() const;

 private:
  void UpdateScreen();
  void NoteWindowedRect();
  void UpdateScale();
  void Handle(const SDL_Event& event);
  void Queue(const PointerInput& pointer);
  int FingerId(int64_t sdlFinger, bool down);

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  std::string _error;
  bool _quit = false, _vsync = false, _fullscreen = false, _sdlStarted = false;
  std::map<int64_t, int> _fingers;          // SDL finger id -> our small pointer id
  std::vector<PointerInput> _pointerBatch;  // this frame's, merged, in order
  long _mergedMoves = 0;
  int _closesAnswered = 0;  // window closes answered while still waiting in SDL's queue
  int _drawableWidth = 0, _drawableHeight = 0;
  float _pointScaleX = 1, _pointScaleY = 1;
  WindowRect _windowed;
};

struct RunOptions {
  // Writes the frame shown at `screenshotAt` seconds to this PNG file and ends the run.
  std::string screenshotPath;
  float screenshotAt = 0;
  // Ends the run with 0 after this many frames (0: no limit).
  int maxFrames = 0;
  // Asked after every frame; true ends the run (the bot's game is over).
  std::function<bool()> done;
  // Called after every frame (the bot's report).
  std::function<void()> afterFrame;
};

// The windowed frame loop: poll, App::Frame(real dt), present, and sleep to honour
// Application::TargetFrameRate() when the swap does not wait for vsync (60 a second when no
// rate is set). Installs the renderer for the run. With a screenshot asked for, every frame
// steps a fixed 1/60 s as fast as the machine allows, so the picture is the same on every
// machine. SIGINT and SIGTERM (engine/base/stop_signal.h) end the loop after the frame they
// came in. Returns the process exit code: 0, 1 when the screenshot cannot be written,
// kExitNoDisplay when no renderer can be made.
int RunWindowed(App& app, SdlPlatform& platform, const RunOptions& options);

}  // namespace engine
