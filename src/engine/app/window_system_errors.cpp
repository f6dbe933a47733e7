#include "engine/app/window_system_errors.h"

#include <atomic>

#include "engine/base/log.h"

#if defined(PW_X11)
#include <X11/Xlib.h>
#endif

namespace engine {
namespace {

std::atomic<long> errors{0};

#if defined(PW_X11)
int LogError(Display* display, XErrorEvent* event) {
  const long n = ++errors;
  // A storm of them would flood the log: the first few, then every power of two.
  if (n > 8 && (n & (n - 1)) != 0) return 0;
  char text[160] = {};
  XGetErrorText(display, event->error_code, text, sizeof text);
  Log::Warning("Window system error {0} (request {1}.{2} on 0x{3:x}, {4} so far); the game goes on",
               text, static_cast<int>(event->request_code), static_cast<int>(event->minor_code),
               static_cast<unsigned long>(event->resourceid), n);
  return 0;
}
#endif

}  // namespace

void LogWindowSystemErrors() {
#if defined(PW_X11)
  XSetErrorHandler(LogError);
#endif
}

long WindowSystemErrors() {
  return errors.load();
}

}  // namespace engine
