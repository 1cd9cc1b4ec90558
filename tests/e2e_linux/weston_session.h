#pragma once

// A Wayland desktop inside a private Xvfb: Weston from Debian. On its X11 backend its output is a
// window filling the Xvfb, whose pixels are the Xvfb's screen, and the Xvfb's keyboard and
// pointer are its seat; on its headless backend it has an output but no seat at all.
#include <string>
#include <vector>

#include "tests/e2e_linux/x_session.h"

enum class WestonBackend { X11, Headless };

struct WestonSession {
    pid_t pid = 0;
    std::string display;  // WAYLAND_DISPLAY, a socket in the X session's runtime directory
    Window window = 0;    // Weston's output on the Xvfb (X11 backend)
};

// The desktop's colour, which no window draws: Weston runs with a configuration of the test's
// own (not the machine's): this background, no panel, no animations, no screen blanking, no
// key repeat.
const unsigned long WestonBackground = 0x336699;

// Starts Weston as large as the X session's screen; false when it does not come up.
bool StartWeston(XSession& x, WestonSession& weston, WestonBackend backend = WestonBackend::X11);
void StopWeston(WestonSession& weston);
// Kills Weston at once, as a crash would: its socket is left behind, with nobody listening.
void KillWeston(WestonSession& weston);

// The environment of a program on the Wayland display alone: no DISPLAY to fall back to.
std::vector<std::string> WaylandOnly(const WestonSession& weston);
