// Linked into test programs that open a GL context. Mesa keeps driver state in its modules'
// globals, and SDL unloads the driver when the last window goes; once those modules are
// unmapped, LeakSanitizer no longer sees the pointers they held and reports every such block
// as a leak from "<unknown module>", which no suppression can name. Keeping Mesa's modules
// mapped for the life of the process lets LeakSanitizer see them; whatever Mesa or SDL still
// truly leak is suppressed by module name below. Our own code gets no suppression.

#include <dlfcn.h>

#include <string>

namespace {

struct KeepGlDriverMapped {
  KeepGlDriverMapped() {
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    if (!egl) return;  // not Mesa: nothing to keep
    // The DRI drivers sit in "dri/" beside Mesa's EGL library.
    Dl_info info{};
    void* symbol = dlsym(egl, "__egl_Main");
    if (!symbol || !dladdr(symbol, &info) || !info.dli_fname) return;
    std::string dir(info.dli_fname);
    dir = dir.substr(0, dir.rfind('/') + 1) + "dri/";
    for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"})
      dlopen((dir + driver).c_str(), RTLD_NOW | RTLD_NODELETE);
  }
} keepGlDriverMapped;

}  // namespace

// GCC 12's sanitizer runtime misreads some of Mesa's dynamic TLS blocks as an old glibc's (it
// guesses from the block's offset in its page) and takes two words of heap for the block's
// bounds; the leak check at exit then dies scanning them ("Tracer caught signal 11"), in about
// one drawn run in twenty. Not following __tls_get_addr keeps the check whole otherwise; what
// Mesa keeps only in its thread-locals is under the suppressions below anyway.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\n"
         "leak:_dri.so\n"
         "leak:libglapi.so\n"
         "leak:libLLVM\n"
         "leak:libSDL2-2.0.so\n"
         // In a real X session SDL talks to the desktop bus, whose library keeps a block of its
         // own to the end (seen under a window manager).
         "leak:libdbus-1.so\n";
}
