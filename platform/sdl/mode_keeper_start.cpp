// Starts the keeper that gives the X display its desktop's mode back however the program ends
// (kinora-mode-keeper): beside the program in the build, in ../libexec/kinora once installed.
// It is a process of its own, started by exec, so a program that dies, of whatever cause, takes
// none of the keeper's code or state with it.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/sdl/sdl_platform.h"

namespace {
bool s_started = false;

// In the child of a program that may have threads: only calls that are safe there until exec.
[[noreturn]] void RunKeeper(const char* path, int life, int ready) {
    // The grandchild is the keeper, so that it is nobody's child to wait for.
    if (fork() != 0) _exit(0);
    dup2(life, 0);
    dup2(ready, 1);
    close_range(3, ~0u, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    char* const argv[] = {const_cast<char*>(path), nullptr};
    execv(path, argv);
    _exit(127);
}
}  // namespace

void SdlStartModeKeeper() {
    if (s_started) return;
    s_started = true;
    const std::string path = SdlHelperPath("kinora-mode-keeper");
    int life[2], ready[2];
    if (path.empty() || pipe2(life, O_CLOEXEC) != 0) return;
    if (pipe2(ready, O_CLOEXEC) != 0) {
        close(life[0]);
        close(life[1]);
        return;
    }
    const pid_t child = fork();
    if (child == 0) RunKeeper(path.c_str(), life[0], ready[1]);
    close(life[0]);
    close(ready[1]);
    if (child > 0)
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    // The write end stays open, unread, until the program's end. The mode changes only once the
    // keeper has put the desktop's on record, or has had time enough to.
    if (child < 0) close(life[1]);
    pollfd told = {ready[0], POLLIN, 0};
    while (child > 0 && poll(&told, 1, 3000) < 0 && errno == EINTR) {
    }
    close(ready[0]);
}
