#include "engine/app/browser_loop.h"

#include <emscripten.h>

#include <memory>

#include "engine/app/app.h"
#include "engine/app/sdl_platform.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"

namespace engine {
namespace {

struct Loop {
  App* app = nullptr;
  SdlPlatform* platform = nullptr;
  std::unique_ptr<Renderer> renderer;
  BrowserLoopOptions options;
  double last = 0;  // milliseconds
};

void Step(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  double now = emscripten_get_now();
  if (loop.options.mayRun && !loop.options.mayRun()) {
    loop.last = now;
    return;
  }
  loop.platform->PollEvents();
  float dt = static_cast<float>((now - loop.last) / 1000.0);
  loop.last = now;
  loop.app->Frame(loop.options.fixedFrameTime > 0 ? loop.options.fixedFrameTime : dt);
  if (loop.options.afterFrame) loop.options.afterFrame();
  // A page cannot close itself; a game that asks to quit stops its frames and keeps its picture.
  if (loop.platform->QuitRequested() || Application::QuitRequested()) emscripten_cancel_main_loop();
}

}  // namespace

bool RunInBrowser(App& app, SdlPlatform& platform, BrowserLoopOptions options) {
  // Kept for the page's life: the browser calls back into it after this function returns.
  auto* loop = new Loop;
  loop->app = &app;
  loop->platform = &platform;
  loop->options = std::move(options);
  if (!Renderer::Active()) loop->renderer = Renderer::Install(app.world());
  if (!Renderer::Active()) {
    delete loop;
    return false;
  }
  loop->last = emscripten_get_now();
  emscripten_set_main_loop_arg(Step, loop, 0, false);
  return true;
}

}  // namespace engine
