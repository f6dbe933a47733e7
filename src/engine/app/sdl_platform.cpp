#include "engine/app/sdl_platform.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/window_size.h"
#include "engine/base/app_description.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/input.h"

namespace engine {
namespace {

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
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    _error = NoDisplay(std::string("no display: ") + SDL_GetError());
    return false;
  }
  _sdlStarted = true;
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
  const WindowSize size =
      options.offscreen && options.width > 0
          ? WindowSize{options.width, options.height}
          : ChooseWindowSize({options.width, options.height}, usable.w, usable.h);
  const std::string& title = options.title.empty() ? AppDescription::Current().name : options.title;
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.width, size.height, flags);
  if (!_window) {
    _error = NoDisplay(std::string("no window: ") + SDL_GetError());
    return false;
  }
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

void SdlPlatform::UpdateScreen() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(_window);
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0))
    dpi = 96;
  Screen::Set(w, h, dpi);
}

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
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      straight.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(_window, surface);
  SDL_FreeSurface(surface);
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
  if (!_window) return;
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    _fullscreen = fullscreen;
  UpdateScreen();
}

// Touch fingers get the smallest free id from 0, the way phones number them.
int SdlPlatform::FingerId(int64_t sdlFinger, bool down) {
  auto it = _fingers.find(sdlFinger);
  if (it != _fingers.end()) return it->second;
  if (!down) return -2;
  int id = 0;
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [f, ours] : _fingers)
      if (ours == id) taken = true;
    if (!taken) break;
  }
  _fingers[sdlFinger] = id;
  return id;
}

void SdlPlatform::PollEvents() {
  if (!_window) return;
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  SDL_GL_GetDrawableSize(_window, &dw, &dh);
  // Mouse positions come in window points; the game works in drawable pixels.
  float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // A signal (Ctrl+C) quits at once; closing the window may be guarded by the game.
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
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
          UpdateScreen();
          SDL_GetWindowSize(_window, &ww, &wh);
          SDL_GL_GetDrawableSize(_window, &dw, &dh);
          sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
          sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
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
        Input::QueuePointer(
            {e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Type::Down : PointerInput::Type::Up,
             -1,
             {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::QueuePointer(
            {PointerInput::Type::Move,
             -1,
             {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy}});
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
        Input::QueuePointer(
            {type,
             id,
             {e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)}});
        if (type == PointerInput::Type::Up) _fingers.erase(e.tfinger.fingerId);
        break;
      }
      default:
        break;
    }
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

  while (!platform.QuitRequested() && !Application::QuitRequested()) {
    platform.PollEvents();
    Uint64 now = SDL_GetPerformanceCounter();
    float realDt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    float dt = screenshot ? 1.0f / 60.0f : realDt;
    app.Frame(dt);
    if (options.afterFrame) options.afterFrame();
    if (options.done && options.done()) {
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
