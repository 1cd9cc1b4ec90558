// SDL's box waits for its answer in an event loop of its own, which no signal ends: it is shown
// by a child process, in a process group of its own, which a request to end takes down with
// everything it started (SDL's own helper processes too) while the program ends. A child that
// ends without an answer takes its group with it: SDL's helper would otherwise keep the box on
// the screen, answerable, with nobody to hear the answer.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/sdl/sdl_platform.h"

namespace {
struct Reply {
    int result;
    int button;
    char error[256];
};

const int Requests[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

void Reap(pid_t child) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void AnswerAsChild(SdlBoxShower show, const SDL_MessageBoxData& box, int to,
                                int lossTold) {
    setpgid(0, 0);
    SdlTellXDisplayLossOn(lossTold);
    for (const int request : Requests) signal(request, SIG_DFL);
    Reply reply = {};
    reply.result = show(box, &reply.button);
    std::strncpy(reply.error, SDL_GetError(), sizeof reply.error - 1);
    const char* from = reinterpret_cast<const char*>(&reply);
    for (size_t sent = 0; sent < sizeof reply;) {
        const ssize_t n = write(to, from + sent, sizeof reply - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += size_t(n);
    }
    // The program's own connections and files are the parent's to close.
    _exit(0);
}

volatile sig_atomic_t s_endedWith = 0;

void EndAtOnce(int) { _exit(s_endedWith); }

// With no room for a process of its own (a limit on processes, on descriptors) the box is shown
// in the program, whose handlers could only note a request that nothing would look at: while it
// is up, a request ends the program from the handler itself.
SdlBoxEnd ShowInProgram(SdlBoxShower show, const SDL_MessageBoxData& box, int endedWith,
                        int* button, std::string* why) {
    s_endedWith = endedWith;
    struct sigaction ending = {};
    ending.sa_handler = EndAtOnce;
    sigemptyset(&ending.sa_mask);
    struct sigaction before[sizeof Requests / sizeof Requests[0]];
    for (size_t i = 0; i < sizeof Requests / sizeof Requests[0]; ++i)
        sigaction(Requests[i], &ending, &before[i]);
    if (SdlEndRequested()) _exit(endedWith);  // it came before the handler was in place
    const int result = show(box, button);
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

SdlBoxEnd SdlShowBoxInOwnProcess(SdlBoxShower show, const SDL_MessageBoxData& box, int endedWith,
                                 int* button, std::string* why) {
    int answer[2], lost[2];
    if (pipe(answer) != 0) return ShowInProgram(show, box, endedWith, button, why);
    if (pipe2(lost, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(answer[0]);
        close(answer[1]);
        return ShowInProgram(show, box, endedWith, button, why);
    }
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        close(lost[0]);
        AnswerAsChild(show, box, answer[1], lost[1]);
    }
    close(answer[1]);
    close(lost[1]);
    if (child < 0) {
        close(answer[0]);
        close(lost[0]);
        return ShowInProgram(show, box, endedWith, button, why);
    }
    setpgid(child, child);  // before the child does it too, for the kill below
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
