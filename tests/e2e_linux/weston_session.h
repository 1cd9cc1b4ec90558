#pragma once

// A Wayland desktop inside a private Xvfb: Weston from Debian on its X11 backend, whose window
// gives it a seat (the Xvfb's keyboard and pointer) and whose pixels are the Xvfb's screen.
#include <string>

#include "tests/e2e_linux/x_session.h"

struct WestonSession {
    pid_t pid = 0;
    std::string display;  // WAYLAND_DISPLAY, a socket in the X session's runtime directory
    Window window = 0;    // Weston's output on the Xvfb
};

// Starts Weston as large as the X session's screen; false when it does not come up.
bool StartWeston(XSession& x, WestonSession& weston);
void StopWeston(WestonSession& weston);

// The environment of a program on the Wayland display alone: no DISPLAY to fall back to.
std::vector<std::string> WaylandOnly(const WestonSession& weston);
