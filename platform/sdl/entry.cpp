// The process entry of the SDL2 build: it finds a real display, then runs the program's
// WinMain as Windows' start-up would.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_platform.h"

namespace {
const char* Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Says which display could not be used and what to do, in the terms a user set it in.
void ReportNoDisplay(const char* program, bool started, bool seatless) {
    const char* x = Set("DISPLAY");
    const char* wayland = Set("WAYLAND_DISPLAY");
    const char* driver = Set("SDL_VIDEODRIVER");
    if (seatless && !x)
        std::fprintf(stderr,
                     "%s: the Wayland display \"%s\" named by WAYLAND_DISPLAY offers no seat (no "
                     "keyboard, pointer or touch screen), and DISPLAY is not set\n",
                     program, wayland);
    else if (seatless && !started)
        std::fprintf(stderr,
                     "%s: the Wayland display \"%s\" named by WAYLAND_DISPLAY offers no seat (no "
                     "keyboard, pointer or touch screen), and the X display \"%s\" named by "
                     "DISPLAY could not be opened\n",
                     program, wayland, x);
    else if (seatless)
        std::fprintf(stderr,
                     "%s: the Wayland display \"%s\" named by WAYLAND_DISPLAY offers no seat (no "
                     "keyboard, pointer or touch screen), and the video driver \"%s\" named by "
                     "SDL_VIDEODRIVER has no other display to use\n",
                     program, wayland, driver);
    else if (driver && started)
        std::fprintf(stderr,
                     "%s: the video driver \"%s\" named by SDL_VIDEODRIVER shows nothing on a "
                     "display; unset SDL_VIDEODRIVER to use the desktop's display\n",
                     program, driver);
    else if (driver)
        std::fprintf(stderr,
                     "%s: the video driver \"%s\" named by SDL_VIDEODRIVER could not be "
                     "started: %s\n",
                     program, driver, SDL_GetError());
    else if (!x && !wayland)
        std::fprintf(stderr,
                     "%s: no display is set (DISPLAY is empty); start it from a desktop session "
                     "or set DISPLAY to a running X display, such as DISPLAY=:0\n",
                     program);
    else if (!wayland)
        std::fprintf(stderr,
                     "%s: the X display \"%s\" named by DISPLAY could not be opened; set DISPLAY "
                     "to a running X display, such as DISPLAY=:0\n",
                     program, x);
    else if (!x)
        std::fprintf(stderr,
                     "%s: the Wayland display \"%s\" named by WAYLAND_DISPLAY could not be "
                     "opened, and DISPLAY is not set\n",
                     program, wayland);
    else
        std::fprintf(stderr,
                     "%s: neither the Wayland display \"%s\" named by WAYLAND_DISPLAY nor the X "
                     "display \"%s\" named by DISPLAY could be opened\n",
                     program, wayland, x);
}

bool ShowsOnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL's offscreen and dummy drivers show nothing.
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}
}  // namespace

int main(int argc, char** argv) {
    SdlOpenMissingStandardStreams();
    SdlCheckStandardOutputAtExit();
    const int asked = SdlCommandLine(argc, argv);
    if (asked != CommandLineRuns) return asked;
    if (!SdlLimitsSuffice()) return 1;
    SdlCatchEndRequests();
    const char* slash = std::strrchr(argv[0], '/');
    const char* program = slash ? slash + 1 : argv[0];
    // Without WAYLAND_DISPLAY there is no Wayland display to try; a user's SDL_VIDEODRIVER
    // still wins over this.
    if (!Set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SdlUseNamedXScreen();
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
        ReportNoDisplay(program, false, false);
        return 1;
    }
    // SDL's Wayland driver (2.26) crashes while it starts on a compositor that offers no seat: it
    // sets up the seat's pointer without looking whether there is one. Where SDL would go there,
    // the program uses the X display alone, its dialogs too, or says why it cannot start.
    const char* driver = Set("SDL_VIDEODRIVER");
    const bool seatless = Set("WAYLAND_DISPLAY") && (!driver || strcasestr(driver, "wayland")) &&
                          WaylandDisplaySeat() == WaylandSeat::Absent;
    if (seatless && (!Set("DISPLAY") || (driver && !strcasestr(driver, "x11")))) {
        ReportNoDisplay(program, true, true);
        return 1;
    }
    if (seatless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        setenv("GDK_BACKEND", "x11", 0);
    }
    // A close request of the only window is the program's own business (WM_CLOSE).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A full-screen window that loses the focus stays as it is, in its mode, as on Windows: SDL
    // would minimise it and give the display its mode back, under another copy's full screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (!started || !ShowsOnADisplay()) {
        ReportNoDisplay(program, started, seatless);
        SDL_Quit();
        return 1;
    }
    SdlWatchXDisplay();
    SdlUseProgramIcon(ProgramIcon);
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, 0);
    SDL_Quit();
    return exitCode;
}
