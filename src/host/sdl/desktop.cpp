/*
 * Asks the X server about its window manager and sets up the environment X reads at start. Built
 * without X11 support, the first answers true and the second does nothing.
 */
#include "host/sdl/desktop.h"

#include <cstdlib>

#if defined(AERO_HAVE_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

bool window_manager_runs(SDL_Window* window) {
#if defined(AERO_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the caller has filled in the version.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A window manager of today names its own window in this property of the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The True above looks up an existing atom only, so None means the server knows no such
    // property.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    const bool runs = status == Success && count == 1 && data != nullptr;
    if (data) XFree(data);
    return runs;
#else
    (void)window;
    return true;
#endif
}

void skip_text_composition() {
#if defined(AERO_HAVE_X11)
    // The 1 replaces a value already set.
    setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
}
