/*
 * Runs a private Xvfb with its own message bus, starts programs on it, and drives and inspects
 * their windows from outside, as a user's hands and eyes would. StartXSession must come first: it
 * fills the session's display, connection and bus, which the other functions read. Launching a
 * program records its name by process id in the session, and ChartWindows needs that record to
 * tell the program's windows. Helpers that change something on the server mostly end with XSync,
 * so the server has handled the request before the test looks. StopXSession takes everything down
 * again, but ends no launched program.
 */
#include "tests/e2e_linux/x_session.h"

#include "tests/support/chart_projection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace {
// Seconds on the steady clock, so a change of the system time can neither stretch nor cut a
// timeout.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Asks for the UTF-8 title first and falls back to the older WM_NAME. A window with neither gives
// an empty string.
std::string Utf8Title(Display* d, Window w) {
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units: 1024 of them are 4096 bytes, and a longer title is cut
    // there.
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The mapped children of the root, in stacking order: the topmost last.
std::vector<Window> MappedTopLevelWindows(Display* d) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> mapped;
    // On failure the list is empty, which callers can't tell from a screen without windows.
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return mapped;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // A window can vanish between the listing and this call, which then returns 0 and the
        // window is left out.
        if (XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable)
            mapped.push_back(children[i]);
    }
    // The list is null when the root has no children.
    if (children) XFree(children);
    return mapped;
}

// _NET_WM_WINDOW_TYPE, the most specific type first; empty when the window has none.
std::vector<Atom> WindowType(Display* d, Window w) {
    std::vector<Atom> types;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), 0, 64, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data) {
        // Xlib hands over 32-bit items as longs, which is also the size of an Atom, so the data
        // can be read as an array of them.
        if (format == 32) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            types.assign(atoms, atoms + count);
        }
        XFree(data);
    }
    return types;
}

// Xlib's own handler ends the process on an error. Windows of a program under test can disappear
// at any moment, so errors are dropped here and callers go by the return values instead.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// dbus-run-session ends its bus when its command ends: the command says its own process and the
// bus's address, then sleeps until the session stops it.
bool StartBus(XSession& session) {
    // mkdtemp replaces the X's in the string itself and makes a directory that its owner alone can
    // enter, as a runtime directory has to be.
    std::string dir = RunFilePath("runtime-XXXXXX");
    if (!mkdtemp(&dir[0])) return false;
    // Kept in the session before anything else can fail, so that StopBus removes the directory in
    // that case too.
    session.runtimeDir = dir;
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        close(fds[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 2);
        setenv("XDG_RUNTIME_DIR", session.runtimeDir.c_str(), 1);
        // exec lets sleep take over the shell's process, so the number printed by $$ is still the
        // right one to signal later. The redirection makes sleep let go of the pipe.
        execlp("dbus-run-session", "dbus-run-session", "--", "sh", "-c",
               "echo \"$$ $DBUS_SESSION_BUS_ADDRESS\"; exec sleep 100000 >/dev/null",
               static_cast<char*>(nullptr));
        // _exit rather than exit: the child must not run the test's exit handlers or flush its
        // copied output buffers.
        _exit(127);
    }
    // With the parent's write end still open, the read below would never see the end of the pipe
    // if the child died without a line.
    close(fds[1]);
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    session.busSessionPid = pid;
    // "4242 ADDRESS" gives busPid 4242, as atoi stops at the space, and the rest as the address. A
    // line without a space or with nothing after it means there is no bus.
    const size_t space = line.find(' ');
    if (space == std::string::npos || space + 1 == line.size()) return false;
    session.busPid = std::atoi(line.c_str());
    session.bus = line.substr(space + 1);
    return session.busPid > 0;
}

// Ending the sleep makes dbus-run-session close its bus and leave by itself; it is killed only
// after 5 seconds. The fields are cleared at the end, so a second call finds nothing to do.
void StopBus(XSession& session) {
    if (session.busPid > 0) kill(session.busPid, SIGTERM);
    // A timeout without the kill leaves the child unreaped, hence the waitpid after SIGKILL.
    if (session.busSessionPid > 0 && WaitForExit(session.busSessionPid, 5, false) == -1) {
        kill(session.busSessionPid, SIGKILL);
        waitpid(session.busSessionPid, nullptr, 0);
    }
    session.busPid = session.busSessionPid = 0;
    session.bus.clear();
    if (!session.runtimeDir.empty()) {
        // With an error code remove_all reports a failure instead of throwing, so a leftover file
        // does not stop the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(session.runtimeDir, ignored);
    }
    session.runtimeDir.clear();
}

// Moves the pointer to that point of the session's screen, as a hand does: a fake motion, once
// the pointer is on that screen of the server (the motion itself stays on the pointer's screen).
void PointAt(Display* d, int x, int y) {
    Window root, child;
    int rootX, rootY, windowX, windowY;
    unsigned int buttons;
    // XQueryPointer returns False when the pointer is on another screen of the server than this
    // root.
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &windowX, &windowY,
                       &buttons))
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
}
}  // namespace

// Splits off the whole seconds, as the nanoseconds must stay below one billion: 1.5 becomes 1 s
// and 500000000 ns. A signal can end the pause early.
void Pause(double seconds) {
    timespec t{time_t(seconds), long((seconds - time_t(seconds)) * 1e9)};
    nanosleep(&t, nullptr);
}

// With -displayfd the server picks a free display number itself, so sessions running side by side
// do not collide. When this returns false after the server came up, the caller still has to call
// StopXSession.
bool StartXSession(XSession& session, int width, int height,
                   const std::vector<std::string>& serverArguments) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child inherits the pipe under the same number, so the number can be passed on the
    // command line.
    const std::string fd = std::to_string(fds[1]);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 2);
        // The array holds pointers into strings made before the fork, which stay alive until
        // execvp. -noreset keeps the server from starting afresh when its last client leaves.
        std::vector<const char*> argv = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                         screen.c_str(), "-nolisten",  "tcp",      "-noreset"};
        for (const std::string& argument : serverArguments) argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    // Only the child may hold the write end, or a server that fails to start would leave the read
    // waiting for ever.
    close(fds[1]);
    char buffer[32] = {};
    size_t got = 0;
    // Xvfb writes its display number once it listens.
    while (got < sizeof buffer - 1) {
        // One byte always stays zero, so strchr finds an end. The number may arrive in pieces; the
        // newline completes it, and a read of 0 means that the server has gone.
        const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - got);
        if (n <= 0 || std::strchr(buffer, '\n')) break;
        got += size_t(n);
    }
    close(fds[0]);
    // Set before the check, because StopXSession ends the server by this number.
    session.serverPid = pid;
    if (!std::strchr(buffer, '\n')) {
        StopXSession(session);
        return false;
    }
    // "99" and a newline become ":99".
    session.display = ":" + std::string(buffer, std::strcspn(buffer, "\n"));
    session.connection = XOpenDisplay(session.display.c_str());
    session.width = width;
    session.height = height;
    // The handler holds for the whole process, so it also covers connections that a test opens for
    // itself.
    XSetErrorHandler(IgnoreErrors);
    return session.connection != nullptr && StartBus(session);
}

// The connection closes before the server gets its signal, since Xlib ends a process whose server
// has gone away. SIGTERM comes first and SIGKILL only after 5 seconds.
void StopXSession(XSession& session) {
    StopBus(session);
    if (session.connection) XCloseDisplay(session.connection);
    session.connection = nullptr;
    if (session.serverPid > 0) {
        kill(session.serverPid, SIGTERM);
        if (WaitForExit(session.serverPid, 5, false) == -1) {
            kill(session.serverPid, SIGKILL);
            waitpid(session.serverPid, nullptr, 0);
        }
    }
    session.serverPid = 0;
    session.programs.clear();
}

// Takes the server from its clients without warning. The test's own connection is closed first, or
// Xlib would end the test as well. Bus and runtime directory stay until StopXSession.
void KillXServer(XSession& session) {
    if (session.connection) XCloseDisplay(session.connection);
    session.connection = nullptr;
    if (session.serverPid > 0) {
        kill(session.serverPid, SIGKILL);
        waitpid(session.serverPid, nullptr, 0);
    }
    session.serverPid = 0;
}

namespace {
// The environment is built in three layers: the test's own without the names below, then the
// session's settings, then the caller's changes, which win.
pid_t Launch(XSession& session, const std::string& path,
             const std::vector<std::string>& environment, const std::string& stderrPath,
             bool standardStreams, const ProgramLimits& limits = {}) {
    std::vector<std::string> env;
    // A desktop's own display, bus, toolkit and video settings stay out of the session, and so
    // does a switch that keeps GTK off the accessibility bus.
    for (char** e = environ; *e; ++e) {
        if (!std::strncmp(*e, "DISPLAY=", 8) || !std::strncmp(*e, "LC_ALL=", 7) ||
            !std::strncmp(*e, "SDL_VIDEODRIVER=", 16) ||
            !std::strncmp(*e, "WAYLAND_DISPLAY=", 16) || !std::strncmp(*e, "GDK_", 4) ||
            !std::strncmp(*e, "GTK_", 4) || !std::strncmp(*e, "NO_AT_BRIDGE=", 13) ||
            !std::strncmp(*e, "DBUS_SESSION_BUS_ADDRESS=", 25) ||
            !std::strncmp(*e, "XDG_RUNTIME_DIR=", 16))
            continue;
        env.push_back(*e);
    }
    env.push_back("DISPLAY=" + session.display);
    env.push_back("DBUS_SESSION_BUS_ADDRESS=" + session.bus);
    env.push_back("XDG_RUNTIME_DIR=" + session.runtimeDir);
    env.push_back("LC_ALL=C.UTF-8");
    // "NAME=value" replaces a variable and a bare "NAME" removes it: "DISPLAY" erases
    // "DISPLAY=:99" and adds nothing.
    for (const std::string& change : environment) {
        const std::string name = change.substr(0, change.find('='));
        // The "=" is part of the comparison, so a name does not match a longer one that begins
        // with it.
        for (auto it = env.begin(); it != env.end();)
            it = it->compare(0, name.size() + 1, name + "=") == 0 ? env.erase(it) : it + 1;
        if (change.find('=') != std::string::npos) env.push_back(change);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (!stderrPath.empty()) {
            const int file = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, 2);
        }
        // Descriptors 0 to 2 become free, so the first files that the program opens get these
        // numbers.
        if (!standardStreams)
            for (int descriptor = 0; descriptor <= 2; ++descriptor) close(descriptor);
        // Filled before the limits are set, as a limit on memory could make the allocation fail.
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(&e[0]);
        envp.push_back(nullptr);
        // Limits come before the change of user, which may take away the right to raise them. Exit
        // code 126 means that the preparation failed, 127 that the program could not be executed.
        for (const auto& limit : limits.limits) {
            const rlimit value = {limit.soft, limit.hard};
            if (setrlimit(limit.resource, &value) != 0) _exit(126);
        }
        // Groups go first and the user last: once root is given up, the groups can no longer be
        // changed.
        if (limits.user != 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(limits.user, limits.user, limits.user) != 0 ||
             setresuid(limits.user, limits.user, limits.user) != 0))
            _exit(126);
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        execve(path.c_str(), argv, envp.data());
        _exit(127);
    }
    // The part after the last slash, which ChartWindows compares with the window class. A path
    // without a slash is kept whole.
    session.programs[pid] = path.substr(path.rfind('/') + 1);
    return pid;
}
}  // namespace

// With an empty stderrPath the program writes its errors to the test's own stderr.
pid_t StartProgram(XSession& session, const std::string& path,
                   const std::vector<std::string>& environment, const std::string& stderrPath) {
    return Launch(session, path, environment, stderrPath, true);
}

pid_t StartProgramWithoutStandardStreams(XSession& session, const std::string& path,
                                         const std::vector<std::string>& environment) {
    return Launch(session, path, environment, "", false);
}

pid_t StartLimitedProgram(XSession& session, const std::string& path,
                          const std::vector<std::string>& environment,
                          const std::string& stderrPath, const ProgramLimits& limits) {
    return Launch(session, path, environment, stderrPath, true, limits);
}

// The process id keeps test processes running at once apart: "log" in process 4242 becomes
// "/tmp/kinora-4242-log" when TMPDIR is unset or empty. The same name gives the same path
// throughout one process.
std::string RunFilePath(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/kinora-" + std::to_string(getpid()) + "-" +
           name;
}

// A file that can't be opened reads as empty text, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

// Returns the exit code, 128 plus the signal for a death by signal (SIGKILL, 9, gives 137), or -1
// at the timeout. Success reaps the child, so its status can be had only once.
int WaitForExit(pid_t pid, double timeoutSeconds, bool killOnTimeout) {
    const double end = Now() + timeoutSeconds;
    int status = 0;
    while (Now() < end) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        Pause(0.02);
    }
    if (killOnTimeout) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return -1;
}

// waitpid returns 0 only for a child still running. A child that has ended is reaped here, and its
// exit status is then lost to WaitForExit.
bool IsRunning(pid_t pid) {
    int status;
    return waitpid(pid, &status, WNOHANG) == 0;
}

// The test for a positive number matters: kill with 0 would signal the test's whole process group.
void KillIfRunning(pid_t pid) {
    if (pid > 0 && IsRunning(pid)) {
        kill(pid, SIGKILL);
        WaitForExit(pid, 5);
    }
}

// The title must match exactly. The stacking order is kept, so the last one found is the topmost.
std::vector<Window> TopLevelWindows(XSession& session, const std::string& title) {
    std::vector<Window> found;
    for (const Window window : MappedTopLevelWindows(session.connection))
        if (Utf8Title(session.connection, window) == title) found.push_back(window);
    return found;
}

// A chart window carries the program's process id, has its name as both parts of the class, and
// has the normal type first, which leaves out windows of other types. A process id that this
// session has not recorded gives an empty list.
std::vector<Window> ChartWindows(XSession& session, pid_t pid) {
    std::vector<Window> found;
    const auto program = session.programs.find(pid);
    if (program == session.programs.end()) return found;
    const std::string programClass = program->second + "/" + program->second;
    const std::vector<unsigned long> process = {static_cast<unsigned long>(pid)};
    const Atom normal = XInternAtom(session.connection, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    for (const Window window : MappedTopLevelWindows(session.connection)) {
        const std::vector<Atom> type = WindowType(session.connection, window);
        if (CardinalProperty(session, window, "_NET_WM_PID") == process &&
            WindowClass(session, window) == programClass && !type.empty() && type[0] == normal)
            found.push_back(window);
    }
    return found;
}

// Satisfied as soon as a window is mapped; WaitForChart also waits for focus and drawing. 0 means
// that none came in time.
Window WaitForChartWindow(XSession& session, pid_t pid, double timeoutSeconds) {
    const double end = Now() + timeoutSeconds;
    while (Now() < end) {
        const std::vector<Window> windows = ChartWindows(session, pid);
        if (!windows.empty()) return windows.back();
        Pause(0.05);
    }
    return 0;
}

std::string WindowTitle(XSession& session, Window window) {
    return Utf8Title(session.connection, window);
}

Window WaitForWindow(XSession& session, const std::string& title, double timeoutSeconds) {
    const double end = Now() + timeoutSeconds;
    while (Now() < end) {
        const std::vector<Window> windows = TopLevelWindows(session, title);
        if (!windows.empty()) return windows.back();
        Pause(0.05);
    }
    return 0;
}

// Waits for exactly one chart window, so a moment with both the old and the new one does not
// count. The axis point is worked out for a 640 x 480 picture and shifted by the window's
// position. The 1000 tries pause 10 ms each, so giving up takes at least 10 seconds.
Window WaitForChart(XSession& session, pid_t pid, Window old) {
    const Pixel axis = ProjectChartPoint(0, 3, 640, 480);
    for (int tries = 0; tries < 1000; ++tries) {
        const std::vector<Window> windows = ChartWindows(session, pid);
        if (windows.size() == 1 && windows[0] != old && HasFocus(session, windows[0])) {
            const WindowGeometry g = GeometryOf(session, windows[0]);
            if (ScreenColorNear(session, g.x + axis.column, g.y + axis.row, 0xFFFF00))
                return windows[0];
        }
        Pause(0.01);
    }
    return 0;
}

// An unmapped window still exists. For a destroyed one the attributes can't be had and the answer
// is false.
bool WindowExists(XSession& session, Window window) {
    XWindowAttributes attributes;
    XSync(session.connection, False);
    return XGetWindowAttributes(session.connection, window, &attributes) != 0;
}

std::vector<unsigned long> CardinalProperty(XSession& session, Window window, const char* name) {
    Display* d = session.connection;
    std::vector<unsigned long> values;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 1 << 20, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        // On a 64-bit system 0xFF336699 arrives as 0xFFFFFFFFFF336699, and the mask restores it.
        if (format == 32) {  // Xlib hands 32-bit items over as sign-extended longs
            const unsigned long* items = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i) values.push_back(items[i] & 0xFFFFFFFFul);
        }
        XFree(data);
    }
    return values;
}

// Both parts joined as "name/class", such as "kinora/kinora"; empty when the window has no class.
std::string WindowClass(XSession& session, Window window) {
    XClassHint hint = {};
    if (!XGetClassHint(session.connection, window, &hint)) return "";
    const std::string both = std::string(hint.res_name ? hint.res_name : "") + "/" +
                             (hint.res_class ? hint.res_class : "");
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return both;
}

// The attributes give a position relative to the parent, so the window's corner is translated to
// the root for screen coordinates. A window that has gone gives zeros.
WindowGeometry GeometryOf(XSession& session, Window window) {
    XWindowAttributes a = {};
    XGetWindowAttributes(session.connection, window, &a);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(session.connection, window, DefaultRootWindow(session.connection), 0, 0,
                          &x, &y, &child);
    return {x, y, a.width, a.height};
}

// The server reports only the cursor shown at the pointer, so the pointer is moved to the window's
// middle and stays there. The pause gives the program time to set its cursor.
bool CursorVisibleOver(XSession& session, Window window) {
    Display* d = session.connection;
    const WindowGeometry g = GeometryOf(session, window);
    PointAt(d, g.x + g.width / 2, g.y + g.height / 2);
    XSync(d, False);
    Pause(0.1);
    XFixesCursorImage* cursor = XFixesGetCursorImage(d);
    // Without an image the cursor counts as visible, so IsFullScreen does not pass on a failed
    // request.
    if (!cursor) return true;
    // The top byte of each pixel is its opacity: one pixel that is not fully transparent makes the
    // cursor visible.
    bool visible = false;
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        visible |= (cursor->pixels[i] >> 24) != 0;
    XFree(cursor);
    return visible;
}

bool HasFocus(XSession& session, Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(session.connection, &focus, &revert);
    return focus == window;
}

// Adds the mode to the first output without switching to it. False when the screen has no output.
bool OfferDisplayMode(XSession& session, int width, int height) {
    Display* d = session.connection;
    const Window root = DefaultRootWindow(d);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, root);
    if (!resources) return false;
    const bool hasOutput = resources->noutput > 0;
    if (hasOutput) {
        // The timings of a 60 Hz monitor; Xvfb draws none of them.
        std::string name = std::to_string(width) + "x" + std::to_string(height);
        XRRModeInfo mode = {};
        mode.width = unsigned(width);
        mode.height = unsigned(height);
        // Pixels per second are rate times total width times total height. For 640 x 480 that is
        // 60 * 800 * 525 = 25200000; the 160 and 45 must agree with hTotal and vTotal below.
        mode.dotClock = 60ul * (width + 160) * (height + 45);
        mode.hSyncStart = unsigned(width + 16);
        mode.hSyncEnd = unsigned(width + 112);
        mode.hTotal = unsigned(width + 160);
        mode.vSyncStart = unsigned(height + 10);
        mode.vSyncEnd = unsigned(height + 12);
        mode.vTotal = unsigned(height + 45);
        // The mode only points at the name, which must live until XRRCreateMode has sent it.
        mode.name = &name[0];
        mode.nameLength = unsigned(name.size());
        XRRAddOutputMode(d, resources->outputs[0], XRRCreateMode(d, root, &mode));
        XSync(d, False);
    }
    XRRFreeScreenResources(resources);
    return hasOutput;
}

// The size of the first CRTC, or 0 x 0 when it can't be read.
DisplayModeSize CurrentDisplayMode(XSession& session) {
    Display* d = session.connection;
    DisplayModeSize size = {0, 0};
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, DefaultRootWindow(d));
    if (!resources) return size;
    if (resources->ncrtc > 0)
        if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, resources, resources->crtcs[0])) {
            size = {int(crtc->width), int(crtc->height)};
            XRRFreeCrtcInfo(crtc);
        }
    XRRFreeScreenResources(resources);
    return size;
}

// The session's width and height must be those of the current mode, so a test updates them after a
// switch. The cursor is checked last because that moves the pointer.
bool IsFullScreen(XSession& session, Window window) {
    const WindowGeometry g = GeometryOf(session, window);
    return g.x == 0 && g.y == 0 && g.width == session.width && g.height == session.height &&
           !CursorVisibleOver(session, window);
}

void MovePointer(XSession& session, int x, int y) {
    PointAt(session.connection, x, y);
    XSync(session.connection, False);
}

// The key goes down before the button and comes up after it, so the whole drag happens with the
// key held.
void DragWithKeyHeld(XSession& session, const char* key, int fromX, int fromY, int toX, int toY) {
    Display* d = session.connection;
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(key));
    MovePointer(session, fromX, fromY);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XSync(d, False);
    Pause(0.05);
    // In steps, as a hand moves: the desktop follows the pointer's motion.
    const int steps = 10;
    // Multiplying before dividing makes the last step land exactly on the target: from 100 to 205
    // the steps go 110, 121 and so on to 205.
    for (int step = 1; step <= steps; ++step) {
        MovePointer(session, fromX + (toX - fromX) * step / steps,
                    fromY + (toY - fromY) * step / steps);
        Pause(0.02);
    }
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
}

// The events enter the server as input from a real keyboard would and go to the focus, so the
// window is given the focus first if it lacks it.
void PressKey(XSession& session, Window window, const char* key) {
    Display* d = session.connection;
    if (!HasFocus(session, window)) {
        const WindowGeometry g = GeometryOf(session, window);
        // Without a window manager keys go to the window under the pointer.
        PointAt(d, g.x + g.width / 2, g.y + g.height / 2);
        XSync(d, False);
        Pause(0.05);
        // As a click would: a window that the program focused and then destroyed takes the
        // focus with it, and without a window manager nobody hands it on.
        XSetInputFocus(d, window, RevertToPointerRoot, CurrentTime);
    }
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(key));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XSync(d, False);
    Pause(KINORA_KEY_HOLD_SECONDS);  // held as long as a finger does: seen between two frames
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
}

// Sends the events straight to the window whatever has the focus. They carry the mark of a sent
// event, by which a program can tell them from real keys.
void SendKey(XSession& session, Window window, const char* key) {
    Display* d = session.connection;
    XKeyEvent event;
    // Zeros mean no modifier held and a time of CurrentTime.
    std::memset(&event, 0, sizeof event);
    event.display = d;
    event.window = window;
    event.root = DefaultRootWindow(d);
    event.same_screen = True;
    event.keycode = XKeysymToKeycode(d, XStringToKeysym(key));
    for (const int type : {KeyPress, KeyRelease}) {
        event.type = type;
        XSendEvent(d, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
        XSync(d, False);
        Pause(0.1);
    }
}

// Gives the focus to the root, so that no program's window has it.
void FocusElsewhere(XSession& session) {
    XSetInputFocus(session.connection, DefaultRootWindow(session.connection), RevertToPointerRoot,
                   CurrentTime);
    XSync(session.connection, False);
    Pause(0.2);
}

// Without a window manager, unmapping the window takes the place of minimising it. It still
// exists, but the searches for mapped windows no longer find it.
void Minimise(XSession& session, Window window) {
    XUnmapWindow(session.connection, window);
    XSync(session.connection, False);
}

void Restore(XSession& session, Window window) {
    XMapWindow(session.connection, window);
    XSync(session.connection, False);
    Pause(0.2);
}

void ResizeWindow(XSession& session, Window window, int width, int height) {
    XResizeWindow(session.connection, window, width, height);
    XSync(session.connection, False);
    Pause(0.3);
}

// Asks as a window manager's close button does; the program decides what follows. With no event
// mask the message goes to the client that created the window.
void RequestClose(XSession& session, Window window) {
    Display* d = session.connection;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &event);
    XSync(d, False);
}

// Rows from the top, so the pixel at x, y is at index y * width + x. Empty when the window or its
// picture can't be had.
std::vector<unsigned long> WindowPixels(XSession& session, Window window) {
    XWindowAttributes a = {};
    std::vector<unsigned long> pixels;
    if (!XGetWindowAttributes(session.connection, window, &a)) return pixels;
    XImage* image =
        XGetImage(session.connection, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return pixels;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

unsigned long ScreenPixel(XSession& session, int x, int y) {
    Display* d = session.connection;
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    // No colour can equal this value, as real ones are at most 0xFFFFFF.
    if (!image) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::vector<uint8_t> ScreenPicture(XSession& session, int x, int y, int width, int height) {
    Display* d = session.connection;
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, width, height, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            // Three bytes a pixel with no padding between rows: at width 640, column 2 of row 1
            // starts at (640 + 2) * 3 = 1926. 0x336699 is stored as 0x33, 0x66, 0x99.
            uint8_t* out = &rgb[(size_t(row) * width + column) * 3];
            out[0] = (pixel >> 16) & 0xFF;
            out[1] = (pixel >> 8) & 0xFF;
            out[2] = pixel & 0xFF;
        }
    }
    XDestroyImage(image);
    return rgb;
}

// Looks for exactly this colour in a square around the point; a reach of 1 gives 3 x 3 pixels. The
// reach allows for a small shift in position, not in colour.
bool ScreenColorNear(XSession& session, int x, int y, unsigned long rgb, int reach) {
    Display* d = session.connection;
    const int left = x - reach, top = y - reach, size = 2 * reach + 1;
    // XGetImage fails for an area that leaves the screen, so a point closer to the edge than the
    // reach gives false.
    if (left < 0 || top < 0 || left + size > session.width || top + size > session.height)
        return false;
    XImage* image = XGetImage(d, DefaultRootWindow(d), left, top, size, size, AllPlanes, ZPixmap);
    if (!image) return false;
    bool found = false;
    for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx) found |= (XGetPixel(image, dx, dy) & 0xFFFFFF) == rgb;
    XDestroyImage(image);
    return found;
}
