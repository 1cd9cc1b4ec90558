// A display that goes away under the program: the X server or the Wayland compositor ended.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/gtk_dialog.h"
#include "platform/sdl/sdl_platform.h"
// clang-format off
#include <gdk/gdkwayland.h>
// clang-format on

namespace {
// Nothing is left to restore or release on a display that is gone, and the toolkits' exit
// handlers would only reach for it again.
[[noreturn]] void EndLost(const char* kind, const char* name, const char* variable) {
    std::fprintf(stderr, "%s: the connection to the %s display \"%s\" named by %s was lost\n",
                 program_invocation_short_name, kind, name, variable);
    _exit(1);
}

const char* WaylandName() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name && *name ? name : "wayland-0";
}

// GDK tells the loss of its Wayland connection in words of its own ("Broken pipe") and ends the
// program: where the connection has broken, the program's words come instead.
GLogWriterOutput WriteLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
    GdkDisplay* display = gdk_display_get_default();
    if (display && GDK_IS_WAYLAND_DISPLAY(display)) {
        wl_display* connection = gdk_wayland_display_get_wl_display(display);
        pollfd socket = {wl_display_get_fd(connection), POLLIN, 0};
        if (wl_display_get_error(connection) != 0 ||
            (poll(&socket, 1, 0) == 1 && (socket.revents & (POLLHUP | POLLERR))))
            EndLost("Wayland", WaylandName(), "WAYLAND_DISPLAY");
    }
    return g_log_writer_default(level, fields, count, nullptr);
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

void SdlWatchGdkDisplay() { g_log_set_writer_func(WriteLog, nullptr, nullptr); }

void SdlEndXDisplayLost() {
    const char* name = std::getenv("DISPLAY");
    EndLost("X", name ? name : "", "DISPLAY");
}

void SdlEndIfWaylandDisplayLost(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return;
    if (wl_display_get_error(info.info.wl.display) == 0) return;
    EndLost("Wayland", WaylandName(), "WAYLAND_DISPLAY");
}
