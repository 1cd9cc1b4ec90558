#include "tests/e2e_linux/weston_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
const char* const Config =
    "[core]\n"
    "idle-time=0\n"
    "[shell]\n"
    "background-color=0xff336699\n"
    "panel-position=none\n"
    "locking=false\n"
    "animation=none\n"
    "close-animation=none\n"
    "startup-animation=none\n"
    "focus-animation=none\n"
    // A key held until the program has seen it stays one press.
    "[keyboard]\n"
    "repeat-rate=0\n";

bool WriteConfig(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    const bool written = std::fputs(Config, file) >= 0;
    return std::fclose(file) == 0 && written;
}
}  // namespace

bool StartWeston(XSession& x, WestonSession& weston, WestonBackend backend) {
    const std::string config = x.runtimeDir + "/weston.ini";
    if (!WriteConfig(config)) return false;
    weston.display = "kinora-weston-" + std::to_string(getpid());
    const std::string socket = x.runtimeDir + "/" + weston.display;
    const std::string socketArgument = "--socket=" + weston.display;
    const std::string configArgument = "--config=" + config;
    const std::string width = "--width=" + std::to_string(x.width);
    const std::string height = "--height=" + std::to_string(x.height);
    const char* backendArgument = backend == WestonBackend::X11 ? "--backend=x11-backend.so"
                                                                : "--backend=headless-backend.so";
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        setenv("DISPLAY", x.display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", x.runtimeDir.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        // Pixman draws the output on the CPU without GL's cost; the programs' buffers are shared
        // memory either way.
        execl(KINORA_WESTON, KINORA_WESTON, backendArgument, configArgument.c_str(),
              socketArgument.c_str(), width.c_str(), height.c_str(), "--use-pixman",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    weston.pid = pid;
    // Weston listens once its output is up; its desktop shell draws the background later, seen
    // away from the middle, where Weston 14 draws the pointer from the start.
    struct stat info;
    for (int tries = 0; tries < 200 && stat(socket.c_str(), &info) != 0; ++tries) Pause(0.05);
    if (backend == WestonBackend::Headless)
        return IsRunning(pid) && stat(socket.c_str(), &info) == 0;
    weston.window = WaitForWindow(x, "Weston Compositor - screen0");
    for (int tries = 0;
         tries < 200 && ScreenPixel(x, x.width / 4, x.height / 4) != WestonBackground; ++tries)
        Pause(0.05);
    // The Xvfb's keyboard and pointer are Weston's from now on, as a desktop's are its
    // compositor's: keys typed later reach whatever Weston gives them to.
    if (weston.window) {
        MovePointer(x, x.width / 2, x.height / 2);
        XSetInputFocus(x.connection, weston.window, RevertToPointerRoot, CurrentTime);
        XSync(x.connection, False);
    }
    return IsRunning(pid) && stat(socket.c_str(), &info) == 0 && weston.window != 0;
}

void StopWeston(WestonSession& weston) {
    if (weston.pid > 0) {
        kill(weston.pid, SIGTERM);
        if (WaitForExit(weston.pid, 5, false) == -1) {
            kill(weston.pid, SIGKILL);
            waitpid(weston.pid, nullptr, 0);
        }
    }
    weston = WestonSession{};
}

void KillWeston(WestonSession& weston) {
    if (weston.pid > 0) {
        kill(weston.pid, SIGKILL);
        waitpid(weston.pid, nullptr, 0);
    }
    weston.pid = 0;
}

std::vector<std::string> WaylandOnly(const WestonSession& weston) {
    return {"DISPLAY", "WAYLAND_DISPLAY=" + weston.display};
}
