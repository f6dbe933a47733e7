#pragma once
// The frame loop in a browser page. A page may never block: the browser calls back once per
// display refresh (requestAnimationFrame), and each call polls SDL's events, runs App::Frame with
// the real time that passed and lets the browser show the drawn frame when it returns. A hidden
// tab gets no callbacks, so a game left in the background stops; the frame step's cap keeps the
// first frame back from jumping.
//
//   engine::RunInBrowser(app, platform, {.afterFrame = [] { ... }});  // returns at once

#include <functional>

namespace engine {

class App;
class SdlPlatform;

struct BrowserLoopOptions {
  // Called after every frame, the first included (the page takes its loading screen away).
  std::function<void()> afterFrame;
  // Above 0: every frame steps this much game time whatever the clock says, so a test driving
  // the page on a slow machine sees the same game per frame as a scenario does.
  float fixedFrameTime = 0;
  // When set and false, the refresh passes without a frame and the events wait in SDL's queue:
  // a test holds the game still, puts a touch in and lets exactly one frame run, as a scenario
  // steps its frames.
  std::function<bool()> mayRun;
};

// Installs the renderer and hands the loop to the browser; returns before the first frame.
// The app and the platform must outlive the page, which they do when made on the heap and kept.
// False when no renderer can be made (no WebGL).
bool RunInBrowser(App& app, SdlPlatform& platform, BrowserLoopOptions options);

}  // namespace engine
