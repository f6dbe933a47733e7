/* LD_PRELOAD shim for the X stress runs: writes the boot-clock time (the clock of /proc/uptime) of every SDL_GL_SwapWindow
   (one drawn frame) to the file named by SWAP_LOG, so gaps in drawing show from outside. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* out;

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  if (!out && getenv("SWAP_LOG")) out = fopen(getenv("SWAP_LOG"), "w");
  real(window);
  if (out) {
    struct timespec t;
    clock_gettime(CLOCK_BOOTTIME, &t);
    fprintf(out, "%.6f\n", (double)t.tv_sec + (double)t.tv_nsec * 1e-9);
    fflush(out);
  }
}
