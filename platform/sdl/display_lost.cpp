// A display that goes away under the program: the X server or the Wayland compositor ended.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_platform.h"

namespace {
// Nothing is left to restore or release on a display that is gone, and the toolkits' exit
// handlers would only reach for it again.
[[noreturn]] void EndLost(const char* kind, const char* name, const char* variable) {
    std::fprintf(stderr, "%s: the connection to the %s display \"%s\" named by %s was lost\n",
                 program_invocation_short_name, kind, name, variable);
    _exit(1);
}

pid_t s_program = 0;

// Xlib calls this for any connection of the process that breaks; it must not return. SDL shows
// its own X11 box from a process of its own, whose end the program hears of by itself.
int XConnectionLost(Display* display) {
    if (getpid() != s_program) _exit(1);
    EndLost("X", DisplayString(display), "DISPLAY");
}
}  // namespace

void SdlWatchXDisplay() {
    s_program = getpid();
    XSetIOErrorHandler(XConnectionLost);
}

void SdlEndIfXDisplayGone() {
    const char* name = std::getenv("DISPLAY");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!name || !*name || !driver || std::strcmp(driver, "x11") != 0) return;
    Display* display = XOpenDisplay(name);
    if (!display) EndLost("X", name, "DISPLAY");
    XCloseDisplay(display);
}

void SdlEndIfWaylandDisplayLost(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return;
    if (wl_display_get_error(info.info.wl.display) == 0) return;
    const char* name = std::getenv("WAYLAND_DISPLAY");
    EndLost("Wayland", name ? name : "wayland-0", "WAYLAND_DISPLAY");
}
