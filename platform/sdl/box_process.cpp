// SDL's box waits for its answer in an event loop of its own, which no signal ends: it is shown
// by a child process, in a process group of its own, which a request to end takes down with
// everything it started (SDL's own helper processes too) while the program ends.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/sdl/sdl_platform.h"

namespace {
struct Reply {
    int result;
    int button;
    char error[256];
};

void Reap(pid_t child) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void AnswerAsChild(SdlBoxShower show, const SDL_MessageBoxData& box, int to) {
    setpgid(0, 0);
    for (const int request : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) signal(request, SIG_DFL);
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
}  // namespace

int SdlShowBoxInOwnProcess(SdlBoxShower show, const SDL_MessageBoxData& box, int* button,
                           std::string* error) {
    int answer[2];
    if (pipe(answer) != 0) {
        const int result = show(box, button);
        *error = SDL_GetError();
        return result;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        AnswerAsChild(show, box, answer[1]);
    }
    close(answer[1]);
    if (child < 0) {
        close(answer[0]);
        const int result = show(box, button);
        *error = SDL_GetError();
        return result;
    }
    setpgid(child, child);  // before the child does it too, for the kill below
    Reply reply = {};
    char* into = reinterpret_cast<char*>(&reply);
    size_t got = 0;
    pollfd watched[2] = {{answer[0], POLLIN, 0}, {SdlEndRequestDescriptor(), POLLIN, 0}};
    while (got < sizeof reply) {
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (watched[1].revents & POLLIN) {  // the caller ends the program
            kill(-child, SIGKILL);
            Reap(child);
            close(answer[0]);
            *error = "the program was asked to end";
            return -1;
        }
        if (!watched[0].revents) continue;
        const ssize_t n = read(answer[0], into + got, sizeof reply - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    close(answer[0]);
    if (got < sizeof reply) kill(-child, SIGKILL);
    Reap(child);
    if (got < sizeof reply) {
        reply = Reply{};
        reply.result = -1;
        std::strncpy(reply.error, "its process ended without an answer", sizeof reply.error - 1);
    }
    *button = reply.button;
    *error = reply.error;
    return reply.result;
}
