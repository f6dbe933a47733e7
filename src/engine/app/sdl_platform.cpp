#include "engine/app/sdl_platform.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/window_size.h"
#include "engine/app/window_system_errors.h"
#include "engine/base/app_description.h"
#include "engine/base/log.h"
#include "engine/base/stop_signal.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/input.h"

namespace engine {

namespace {
// Where the player sizes the window; a phone or a browser page gives the game its whole screen.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(__IPHONEOS__)
constexpr bool kDesktop = false;
#else
constexpr bool kDesktop = true;
#endif

// Several keys may share one engine key, such as both Enter keys. Anything unlisted becomes
// Unknown, which PollEvents does not queue.
Key MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Escape;  // Android's back button pauses like Esc
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F11:
      return Key::F11;
    case SDLK_a:
      return Key::A;
    case SDLK_d:
      return Key::D;
    case SDLK_s:
      return Key::S;
    case SDLK_w:
      return Key::W;
    case SDLK_p:
      return Key::P;
    case SDLK_q:
      return Key::Q;
    case SDLK_r:
      return Key::R;
    case SDLK_m:
      return Key::M;
    default:
      return Key::Unknown;
  }
}

// Whether some display shows at least a title bar's worth of the window at this place: a
// remembered place on a monitor that is gone (or a smaller desktop) opens centred instead.
bool ShowsEnough(const SDL_Rect& window) {
  constexpr int kEnough = 64;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds, overlap;
    if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
    if (SDL_IntersectRect(&bounds, &window, &overlap) && overlap.w >= kEnough &&
        overlap.h >= kEnough)
      return true;
  }
  return false;
}

std::string NoDisplay(const std::string& reason) {
  const AppDescription& app = AppDescription::Current();
  return app.name + " cannot open a window with OpenGL ES 2.0 (" + reason + "). Run `" +
         app.command + " --headless` to run the game without a display.";
}

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(_window);
  if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (_window) {
    Application::SetHeadless(true);
    Application::SetUrlOpener(nullptr);
    Application::SetFullScreenSwitch(nullptr);
  }
}

bool SdlPlatform::Open(const WindowOptions& options) {
  if (_window) return true;
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Each input is taken once, from its own source.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Closing the window comes as the window's own event, which the game may answer with a
  // question; SDL would otherwise add a quit of its own behind it.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // SIGINT and SIGTERM are the run's own (engine/base/stop_signal.h), not a queued quit event
  // that a flood of input could hold up.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL grabs the pointer at each press (a round trip to the X server, stuck behind any flood of
  // input); X already holds the pointer for the window from press to release.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    _error = NoDisplay(std::string("no display: ") + SDL_GetError());
    return false;
  }
  _sdlStarted = true;
  if (std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "x11")
    LogWindowSystemErrors();
  // With no display SDL falls back to drivers that show nothing; only --offscreen wants that.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
    _error = NoDisplay("no display: SDL offers only its '" + driver + "' video driver");
    return false;
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Rect usable{0, 0, 0, 0};
  if (options.offscreen || SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const WindowSize minimum = MinimumWindowSize(
      options.minimum.value_or(options.offscreen || !kDesktop ? WindowSize{} : kMinimumWindow),
      usable.w, usable.h);
  const WindowSize size =
      options.offscreen && options.width > 0
          ? WindowSize{std::max(options.width, minimum.width),
                       std::max(options.height, minimum.height)}
          : ChooseWindowSize({options.width, options.height}, usable.w, usable.h, minimum);
  const std::string& title = options.title.empty() ? AppDescription::Current().name : options.title;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (options.placed && !options.offscreen &&
      ShowsEnough({options.x, options.y, size.width, size.height})) {
    x = options.x;
    y = options.y;
  }
  _window = SDL_CreateWindow(title.c_str(), x, y, size.width, size.height, flags);
  if (!_window) {
    _error = NoDisplay(std::string("no window: ") + SDL_GetError());
    return false;
  }
  if (minimum.width > 0 && minimum.height > 0)
    SDL_SetWindowMinimumSize(_window, minimum.width, minimum.height);
  _context = SDL_GL_CreateContext(_window);
  if (!_context || SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)) != 0) {
    _error = NoDisplay(std::string("no GL ES 2.0 context: ") + SDL_GetError());
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  if (!version || std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) < 1 || major < 2) {
    _error = NoDisplay(std::string("the context is not GL ES 2.0 or newer: ") +
                       (version ? version : "no version"));
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
  }
  _fullscreen = options.fullscreen;
  _windowed = {x == SDL_WINDOWPOS_CENTERED ? 0 : x, y == SDL_WINDOWPOS_CENTERED ? 0 : y, size.width,
               size.height};
  NoteWindowedRect();
  Application::NotifyFullScreen(_fullscreen);
  Application::SetFullScreenSwitch([this](bool on) {
    SetFullscreen(on);
    return _fullscreen;
  });
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  _vsync = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  UpdateScreen();
  Application::SetHeadless(false);
  Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  Log::Info("Window {0} x {1} pixels, {2}, on {3}", Screen::Width(), Screen::Height(), version,
            SDL_GetCurrentVideoDriver());
  return true;
}

// Screen works in drawable pixels, which can outnumber window points on high-density displays.
// Where the display or its density is unknown, 96 dpi stands in.
void SdlPlatform::UpdateScreen() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(_window);
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0))
    dpi = 96;
  Screen::Set(w, h, dpi);
}

WindowSize SdlPlatform::MinimumSize() const {
  WindowSize size;
  if (_window) SDL_GetWindowMinimumSize(_window, &size.width, &size.height);
  return size;
}

// Before a window exists this asks about display 0. SDL reports a rate of 0 when it is
// unspecified, and that too falls back to 60.
int SdlPlatform::RefreshRate() const {
  SDL_DisplayMode mode;
  int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

void SdlPlatform::SetIcon(const Image& icon) {
  if (!_window || icon.width <= 0 || icon.height <= 0) return;
  // SDL wants straight alpha; bytes in memory R, G, B, A.
  std::vector<uint8_t> straight = icon.StraightRgba();
  // The surface borrows the vector's memory instead of copying it, so the vector must outlive the
  // surface. Each row is width * 4 bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      straight.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(_window, surface);
  SDL_FreeSurface(surface);
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
  if (!_window) return;
  if (fullscreen && !_fullscreen) NoteWindowedRect();
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    _fullscreen = fullscreen;
  Application::NotifyFullScreen(_fullscreen);
  UpdateScreen();
}

void SdlPlatform::NoteWindowedRect() {
  if (!_window || _fullscreen) return;
  if (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
  WindowRect r;
  SDL_GetWindowPosition(_window, &r.x, &r.y);
  SDL_GetWindowSize(_window, &r.width, &r.height);
  if (r.width > 0 && r.height > 0) _windowed = r;
}

// Touch fingers get the smallest free id from 0, the way phones number them.
int SdlPlatform::FingerId(int64_t sdlFinger, bool down) {
  auto it = _fingers.find(sdlFinger);
  if (it != _fingers.end()) return it->second;
  // A move or release of a finger that was never seen going down gets a negative id, which
  // PollEvents drops. It differs from -1, the mouse's id.
  if (!down) return -2;
  int id = 0;
  // Tries ids upwards until no held finger uses one. With 0 and 2 held, 0 is taken, 1 is free, and
  // the break leaves before ++id, so the new finger gets 1.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [f, ours] : _fingers)
      if (ours == id) taken = true;
    if (!taken) break;
  }
  _fingers[sdlFinger] = id;
  return id;
}

void SdlPlatform::Queue(const PointerInput& pointer) {
  // Consecutive moves of one pointer: only where it ended up matters to the game. A move of
  // another pointer or a press in between keeps both, so the order across pointers holds.
  if (pointer.type == PointerInput::Type::Move && !_pointerBatch.empty()) {
    PointerInput& last = _pointerBatch.back();
    if (last.type == PointerInput::Type::Move && last.pointerId == pointer.pointerId) {
      last.position = pointer.position;
      ++_mergedMoves;
      return;
    }
  }
  _pointerBatch.push_back(pointer);
}

void SdlPlatform::UpdateScale() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
  // Mouse positions come in window points; the game works in drawable pixels.
  _pointScaleX = ww > 0 ? static_cast<float>(_drawableWidth) / static_cast<float>(ww) : 1.0f;
  _pointScaleY = wh > 0 ? static_cast<float>(_drawableHeight) / static_cast<float>(wh) : 1.0f;
}

void SdlPlatform::PollEvents() {
  if (!_window) return;
  UpdateScale();
  SDL_PumpEvents();
  // A quit request is answered at once, however much input waits before it.
  SDL_Event quit;
  if (SDL_PeepEvents(&quit, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
    _quit = true;
    return;
  }
  // So is closing the window, which the game may answer with a question instead.
  SDL_Event windowEvents[64];
  const int seen = SDL_PeepEvents(windowEvents, static_cast<int>(std::size(windowEvents)),
                                  SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  int closes = 0;
  for (int i = 0; i < seen; ++i)
    if (windowEvents[i].window.event == SDL_WINDOWEVENT_CLOSE) ++closes;
  for (; _closesAnswered < closes; ++_closesAnswered) Application::RequestClose();
  // At most kMaxEventsPerFrame a frame: a flood waits in SDL's queue (bounded) instead of
  // holding up drawing until all of it has been taken, and growing without end meanwhile.
  _pointerBatch.clear();
  SDL_Event batch[128];
  for (int taken = 0; taken < kMaxEventsPerFrame;) {
    const int want = std::min(static_cast<int>(std::size(batch)), kMaxEventsPerFrame - taken);
    const int n = SDL_PeepEvents(batch, want, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (n <= 0) break;
    taken += n;
    for (int i = 0; i < n; ++i) Handle(batch[i]);
  }
  for (const PointerInput& pointer : _pointerBatch) Input::QueuePointer(pointer);
}

void SdlPlatform::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      _quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Application::NotifyWindowEvent(WindowEvent::EnteredBackground);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Application::NotifyWindowEvent(WindowEvent::EnteredForeground);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          // One already answered while it waited behind a flood is not answered twice.
          if (_closesAnswered > 0)
            --_closesAnswered;
          else
            Application::RequestClose();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Application::NotifyWindowEvent(WindowEvent::FocusLost);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Application::NotifyWindowEvent(WindowEvent::FocusGained);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Application::NotifyWindowEvent(WindowEvent::Minimized);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          Application::NotifyWindowEvent(WindowEvent::Restored);
          break;
        default:
          break;
      }
      if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        NoteWindowedRect();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
        UpdateScreen();
        UpdateScale();
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      bool down = e.type == SDL_KEYDOWN;
      if (down && e.key.keysym.sym == SDLK_F11) SetFullscreen(!_fullscreen);
      Key key = MapKey(e.key.keysym.sym);
      if (key != Key::Unknown) Input::QueueKey(key, down);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Queue({e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Type::Down : PointerInput::Type::Up,
             -1,
             {static_cast<float>(e.button.x) * _pointScaleX,
              static_cast<float>(e.button.y) * _pointScaleY}});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Queue({PointerInput::Type::Move,
             -1,
             {static_cast<float>(e.motion.x) * _pointScaleX,
              static_cast<float>(e.motion.y) * _pointScaleY}});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      PointerInput::Type type = e.type == SDL_FINGERDOWN ? PointerInput::Type::Down
                                : e.type == SDL_FINGERUP ? PointerInput::Type::Up
                                                         : PointerInput::Type::Move;
      // Finger positions are 0..1 of the window.
      Queue({type,
             id,
             {e.tfinger.x * static_cast<float>(_drawableWidth),
              e.tfinger.y * static_cast<float>(_drawableHeight)}});
      if (type == PointerInput::Type::Up) _fingers.erase(e.tfinger.fingerId);
      break;
    }
    default:
      break;
  }
}

void SdlPlatform::Present() {
  if (_window) SDL_GL_SwapWindow(_window);
}

int RunWindowed(App& app, SdlPlatform& platform, const RunOptions& options) {
  std::unique_ptr<Renderer> owned;
  Renderer* renderer = Renderer::Active();
  if (!renderer) {
    owned = Renderer::Install(app.world());
    renderer = owned.get();
  }
  if (!renderer) {
    const AppDescription& described = AppDescription::Current();
    std::fprintf(stderr,
                 "%s cannot draw with OpenGL ES 2.0 here. Run `%s --headless` to run the "
                 "game without a display.\n",
                 described.name.c_str(), described.command.c_str());
    return kExitNoDisplay;
  }
  const bool screenshot = !options.screenshotPath.empty();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double next = static_cast<double>(last) / frequency;
  double shotClock = 0;
  int frames = 0;

  while (!platform.QuitRequested() && !Application::QuitRequested() && !StopSignal()) {
    platform.PollEvents();
    Uint64 now = SDL_GetPerformanceCounter();
    float realDt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    float dt = screenshot ? 1.0f / 60.0f : realDt;
    app.Frame(dt);
    if (options.afterFrame) options.afterFrame();
    if ((options.done && options.done()) ||
        (options.maxFrames > 0 && ++frames >= options.maxFrames)) {
      platform.Present();
      return 0;
    }

    if (screenshot) {
      shotClock += dt;
      if (shotClock + 1e-6 >= options.screenshotAt) {
        bool ok = WritePng(options.screenshotPath, renderer->CaptureFrame());
        if (ok) Log::Info("Wrote {0}", options.screenshotPath);
        return ok ? 0 : 1;
      }
      platform.Present();
      continue;
    }
    platform.Present();

    // Vsync paces the loop on its own unless the game asks for fewer frames than the display.
    int target = Application::TargetFrameRate();
    bool pace = !platform.VsyncOn() ||
                (target > 0 && static_cast<double>(target) < platform.RefreshRate() * 0.9);
    if (!pace) continue;
    if (target <= 0) target = 60;
    next += 1.0 / target;
    double t = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    if (next > t) {
      SDL_Delay(static_cast<Uint32>((next - t) * 1000.0));
    } else if (t - next > 0.25) {
      next = t;  // far behind (a stall): start pacing afresh rather than racing to catch up
    }
  }
  return 0;
}

}  // namespace engine
