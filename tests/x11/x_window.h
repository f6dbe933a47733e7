#pragma once
// Finds the top-level window of a running program on an X display by its title, for the X
// stress tools (they act on the game from outside, as another program would).

#include <X11/Xlib.h>

#include <cstring>

namespace x11tools {

// The window titled `title` under root (depth first), or 0.
inline Window FindWindow(Display* display, Window root, const char* title) {
  char* name = nullptr;
  if (XFetchName(display, root, &name) && name) {
    bool match = std::strcmp(name, title) == 0;
    XFree(name);
    if (match) return root;
  }
  Window parent = 0, rootOut = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &rootOut, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(display, children[i], title);
  if (children) XFree(children);
  return found;
}

}  // namespace x11tools
