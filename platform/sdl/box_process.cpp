// SDL's box waits for its answer in an event loop of its own, which no signal ends: it is shown
// by a child process, in a process group of its own, which a request to end takes down with
// everything it started (SDL's own helper processes too) while the program ends. A child that
// ends without an answer takes its group with it: SDL's helper would otherwise keep the box on
// the screen, answerable, with nobody to hear the answer. The child is a fresh image
// (kinora-box), not a copy of the program: a copy of a process with threads (the GL driver's, the
// toolkit's) may call nothing but what is safe after fork, which SDL and Xlib are not.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/sdl/box_request.h"
#include "platform/sdl/sdl_platform.h"

extern char** environ;

namespace {
using Reply = SdlBoxReply;

const int Requests[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

void Reap(pid_t child) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// A descriptor moved above those the box's process is given its own on, so that no dup2 of
// the spawn overwrites another; -1 where there is no room.
int Above(int descriptor) {
    if (descriptor < 0) return -1;
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, BoxLossDescriptor + 1);
    close(descriptor);
    return moved;
}

// The request on a file in memory, read from its start.
int RequestFile(const SDL_MessageBoxData& box) {
    const int file = memfd_create("kinora-box", MFD_CLOEXEC);
    if (file < 0) return -1;
    if (!SdlWriteBoxRequest(file, box) || lseek(file, 0, SEEK_SET) != 0) {
        close(file);
        return -1;
    }
    return file;
}

// kinora-box in a process group of its own, with the signals the program catches at their
// defaults, nothing blocked, and none of the program's descriptors but the three; -1 where it
// cannot be started.
pid_t StartBoxProcess(const std::string& path, int request, int reply, int loss) {
    const char* driver = SDL_GetCurrentVideoDriver();
    char* const argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(driver ? driver : ""),
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (const int signal : Requests) sigaddset(&defaults, signal);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    pid_t child = -1;
    if (posix_spawn_file_actions_adddup2(&actions, request, BoxRequestDescriptor) == 0 &&
        posix_spawn_file_actions_adddup2(&actions, reply, BoxReplyDescriptor) == 0 &&
        posix_spawn_file_actions_adddup2(&actions, loss, BoxLossDescriptor) == 0 &&
        posix_spawn_file_actions_addclosefrom_np(&actions, BoxLossDescriptor + 1) == 0 &&
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                                  POSIX_SPAWN_SETSIGMASK) == 0 &&
        posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
        posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
        posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
        posix_spawn(&child, path.c_str(), &actions, &attributes, argv, environ) != 0)
        child = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

volatile sig_atomic_t s_endedWith = 0;

void EndAtOnce(int) { _exit(s_endedWith); }

// With no room for a process of its own (a limit on processes, on descriptors) the box is shown
// in the program, whose handlers could only note a request that nothing would look at: while it
// is up, a request ends the program from the handler itself.
SdlBoxEnd ShowInProgram(const SDL_MessageBoxData& box, int endedWith, int* button,
                        std::string* why) {
    s_endedWith = endedWith;
    struct sigaction ending = {};
    ending.sa_handler = EndAtOnce;
    sigemptyset(&ending.sa_mask);
    struct sigaction before[sizeof Requests / sizeof Requests[0]];
    for (size_t i = 0; i < sizeof Requests / sizeof Requests[0]; ++i)
        sigaction(Requests[i], &ending, &before[i]);
    if (SdlEndRequested()) _exit(endedWith);  // it came before the handler was in place
    const int result = SdlShowBoxInUtf8Locale(box, button);
    for (size_t i = 0; i < sizeof Requests / sizeof Requests[0]; ++i)
        sigaction(Requests[i], &before[i], nullptr);
    *why = SDL_GetError();
    return result == 0 ? SdlBoxEnd::Answered : SdlBoxEnd::NotShown;
}

std::string HowItEnded(const siginfo_t& ended) {
    if (ended.si_code == CLD_EXITED) return "exited with status " + std::to_string(ended.si_status);
    return "was killed by signal " + std::to_string(ended.si_status) + " (" +
           strsignal(ended.si_status) + ")";
}
}  // namespace

SdlBoxEnd SdlShowBoxInOwnProcess(const SDL_MessageBoxData& box, int endedWith, int* button,
                                 std::string* why) {
    const std::string path = SdlHelperPath("kinora-box");
    int answer[2], lost[2];
    if (path.empty() || pipe2(answer, O_CLOEXEC) != 0)
        return ShowInProgram(box, endedWith, button, why);
    if (pipe2(lost, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(answer[0]);
        close(answer[1]);
        return ShowInProgram(box, endedWith, button, why);
    }
    const int request = Above(RequestFile(box));
    answer[1] = Above(answer[1]);
    lost[1] = Above(lost[1]);
    const pid_t child = request >= 0 && answer[1] >= 0 && lost[1] >= 0
                            ? StartBoxProcess(path, request, answer[1], lost[1])
                            : -1;
    for (const int descriptor : {request, answer[1], lost[1]})
        if (descriptor >= 0) close(descriptor);
    if (child < 0) {
        close(answer[0]);
        close(lost[0]);
        return ShowInProgram(box, endedWith, button, why);
    }
    // Readable once the child has ended; without it (a kernel before 5.3, no descriptor left)
    // only the end of the answer's pipe tells.
    const int childEnd = pidfd_open(child, 0);
    Reply reply = {};
    char* into = reinterpret_cast<char*>(&reply);
    size_t got = 0;
    pollfd watched[3] = {
        {answer[0], POLLIN, 0}, {SdlEndRequestDescriptor(), POLLIN, 0}, {childEnd, POLLIN, 0}};
    bool childEnded = false;
    while (got < sizeof reply && !childEnded) {
        if (poll(watched, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (watched[1].revents & POLLIN) {  // the caller ends the program
            kill(-child, SIGKILL);
            Reap(child);
            close(answer[0]);
            close(lost[0]);
            if (childEnd >= 0) close(childEnd);
            *why = "the program was asked to end";
            return SdlBoxEnd::NotShown;
        }
        childEnded = watched[2].revents != 0;
        if (!watched[0].revents) continue;
        const ssize_t n = read(answer[0], into + got, sizeof reply - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    // The child wrote its whole answer before it ended, in one write that fits the pipe.
    pollfd left = {answer[0], POLLIN, 0};
    if (got < sizeof reply && childEnded && poll(&left, 1, 0) == 1 && (left.revents & POLLIN)) {
        const ssize_t n = read(answer[0], into + got, sizeof reply - got);
        if (n > 0) got += size_t(n);
    }
    siginfo_t ended = {};
    const bool knowsEnd = childEnded && waitid(P_PID, id_t(child), &ended, WEXITED | WNOWAIT) == 0;
    close(answer[0]);
    if (childEnd >= 0) close(childEnd);
    // Whatever the child started goes with it: SDL's helper, which holds the box.
    kill(-child, SIGKILL);
    Reap(child);
    char byte;
    const bool displayLost = read(lost[0], &byte, 1) == 1;
    close(lost[0]);
    if (displayLost) SdlEndXDisplayLost();
    if (got < sizeof reply) {
        *why = knowsEnd ? "its process " + HowItEnded(ended) + " before an answer"
                        : "its process ended before an answer";
        return SdlBoxEnd::ProcessEnded;
    }
    *button = reply.button;
    *why = reply.error;
    return reply.result == 0 ? SdlBoxEnd::Answered : SdlBoxEnd::NotShown;
}
