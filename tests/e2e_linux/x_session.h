#pragma once

// Drives real programs on a private Xvfb as a person would: find a program's chart window as the
// window manager knows it and its dialogs by their titles, press keys, read the screen, minimise,
// restore and close through the window-manager protocol. Each session has its own D-Bus session
// bus too, as a desktop session has: the programs' dialogs speak to a screen reader over it.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct XSession {
    pid_t serverPid = 0;
    std::string display;  // ":N"
    Display* connection = nullptr;
    int width = 0, height = 0;
    std::string runtimeDir;  // XDG_RUNTIME_DIR: the session's sockets, the accessibility bus's
    pid_t busPid = 0;        // the shell that keeps dbus-run-session's bus alive
    pid_t busSessionPid = 0;
    std::string bus;  // DBUS_SESSION_BUS_ADDRESS
    // What StartProgram started: each process's executable name.
    std::map<pid_t, std::string> programs;
};

// Starts Xvfb at that screen size with its own display number, with extra server arguments
// ("-fp", "built-ins"); false when it does not come up.
bool StartXSession(XSession& session, int width, int height,
                   const std::vector<std::string>& serverArguments = {});
void StopXSession(XSession& session);
// Kills the X server at once, as a crash would, once the session's own connection is let go;
// the session's bus stays until StopXSession.
void KillXServer(XSession& session);

// Starts a program on the session's display and bus with a UTF-8 locale, and keeps its name.
// Each "NAME=value" entry sets a variable, each bare "NAME" removes it; standard error goes to
// `stderrPath` when one is given.
pid_t StartProgram(XSession& session, const std::string& path,
                   const std::vector<std::string>& environment = {},
                   const std::string& stderrPath = "");
// Starts it so with standard input, output and error closed, as a service manager or a desktop's
// launcher may.
pid_t StartProgramWithoutStandardStreams(XSession& session, const std::string& path,
                                         const std::vector<std::string>& environment = {});
// Resource limits (setrlimit's resource, soft and hard values) the program starts
// under, and the user it runs as: 0 for the test's own, another for one the limits on processes
// apply to, which they do not for root.
struct ResourceLimit {
    int resource;
    unsigned long soft, hard;
};
struct ProgramLimits {
    std::vector<ResourceLimit> limits;
    uid_t user = 0;
};
pid_t StartLimitedProgram(XSession& session, const std::string& path,
                          const std::vector<std::string>& environment,
                          const std::string& stderrPath, const ProgramLimits& limits);
std::string ReadFile(const std::string& path);
// A path for a file of this run only: tests of other runs on the machine use the same names.
std::string RunFilePath(const std::string& name);
// The exit code, or -1 when the program is still running after the timeout (it is then killed).
int WaitForExit(pid_t pid, double timeoutSeconds, bool killOnTimeout = true);
bool IsRunning(pid_t pid);
// Kills a program that is still running and reaps it: what a test leaves behind it.
void KillIfRunning(pid_t pid);

// The waits below fail the test, saying what the screen showed instead, when what they wait for
// does not come in time, and at once when a box comes up meanwhile (a titled window that is not a
// chart of the session's programs, new since the wait began): while it waits for its answer,
// nothing else comes. They then give 0.
//
// A top-level mapped window whose UTF-8 title is exactly `title`, waiting up to the timeout.
Window WaitForWindow(XSession& session, const std::string& title, double timeoutSeconds = 10);
bool WindowExists(XSession& session, Window window);
std::vector<Window> TopLevelWindows(XSession& session, const std::string& title);
// The mapped chart windows of a process StartProgram started, found as the window manager knows
// them, whatever their titles: of that process (_NET_WM_PID), of its class (WM_CLASS: the
// executable's name twice, its desktop entry's) and a normal window (_NET_WM_WINDOW_TYPE), which
// the program's dialogs are not.
std::vector<Window> ChartWindows(XSession& session, pid_t pid);
// The topmost of them, waiting up to the timeout.
Window WaitForChartWindow(XSession& session, pid_t pid, double timeoutSeconds = 10);
// The chart window other than `old`, once it is the process's only one, has the focus and shows
// the picture's yellow axes, as a person sees it before pressing a key (a key pressed and
// released while the program still builds its window is lost, on Windows as here); 0 after 10 s.
Window WaitForChart(XSession& session, pid_t pid, Window old = 0);
// A window as a person and the window manager see it: its title, class, process, type, size and
// place; and so every mapped top-level window, for a failure to say what was there.
std::string DescribeWindow(XSession& session, Window window);
std::string DescribeScreen(XSession& session);
// The title a window manager shows: _NET_WM_NAME, else WM_NAME.
std::string WindowTitle(XSession& session, Window window);

// A window's 32-bit property (CARDINAL: _NET_WM_PID, _NET_WM_ICON); empty when it has none.
std::vector<unsigned long> CardinalProperty(XSession& session, Window window, const char* name);
// WM_CLASS as "instance/class"; empty when it has none.
std::string WindowClass(XSession& session, Window window);

struct WindowGeometry {
    int x, y, width, height;
};
WindowGeometry GeometryOf(XSession& session, Window window);
// Offers a display mode of that size besides the screen's own, as a monitor offers several
// (RandR); it lasts as long as the session. False where the server has no output to offer it on.
bool OfferDisplayMode(XSession& session, int width, int height);
struct DisplayModeSize {
    int width, height;
};
// The display's current mode: what its monitor shows.
DisplayModeSize CurrentDisplayMode(XSession& session);
// Full screen: covering the whole display with the mouse cursor hidden over it.
bool IsFullScreen(XSession& session, Window window);
bool CursorVisibleOver(XSession& session, Window window);
bool HasFocus(XSession& session, Window window);

// Moves the pointer to that point of the screen.
void MovePointer(XSession& session, int x, int y);
// Holds a key (an X keysym name) and drags with the first button from one point of the screen to
// another, as a person moves a window with a desktop's modifier key.
void DragWithKeyHeld(XSession& session, const char* key, int fromX, int fromY, int toX, int toY);
// Points at the window and presses and releases a key there (an X keysym name: "Escape", "F1");
// outside a box, held until the program has seen it (the window leaves the screen or changes).
void PressKey(XSession& session, Window window, const char* key);
// Sends a key press and release straight to a window, as the system delivers a key to a window
// that holds the focus while minimised.
void SendKey(XSession& session, Window window, const char* key);
// Takes the focus away from every window, as switching to another program does.
void FocusElsewhere(XSession& session);
// Unmaps and maps a window, as minimising and restoring does without a window manager.
void Minimise(XSession& session, Window window);
void Restore(XSession& session, Window window);
// Resizes a window as dragging its frame would; what the program draws there comes later.
void ResizeWindow(XSession& session, Window window, int width, int height);
// Asks the window to close through WM_DELETE_WINDOW, as a window manager's close button does.
void RequestClose(XSession& session, Window window);

// 0xRRGGBB of every pixel of a window, row by row.
std::vector<unsigned long> WindowPixels(XSession& session, Window window);
// 0xRRGGBB of a screen pixel.
unsigned long ScreenPixel(XSession& session, int x, int y);
// A part of the screen as RGB bytes, rows from the top; empty when it cannot be read.
std::vector<uint8_t> ScreenPicture(XSession& session, int x, int y, int width, int height);
// Whether any pixel within `reach` of (x, y) has that colour.
bool ScreenColorNear(XSession& session, int x, int y, unsigned long rgb, int reach = 1);

void Pause(double seconds);
// A steady clock's seconds, for how soon something came.
double MonotonicSeconds();
