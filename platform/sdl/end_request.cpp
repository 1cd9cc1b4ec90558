// A request to end the program from outside it: SIGHUP (its terminal has closed), SIGTERM, SIGINT
// and SIGQUIT, each ended as ESC ends it. The handler only notes the request, on a pipe whose
// read end stays readable from then on: the main loop finds it there, and a box waiting for its
// answer watches it.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/sdl/sdl_platform.h"

namespace {
int s_pipe[2] = {-1, -1};
volatile sig_atomic_t s_requested = 0;
bool s_told = false;

void Note(int) {
    const int saved = errno;
    s_requested = 1;
    const char byte = 0;
    // A byte that does not fit finds the pipe readable already.
    if (write(s_pipe[1], &byte, 1) < 0) {
    }
    errno = saved;
}
}  // namespace

void SdlCatchEndRequests() {
    // Without the pipe a box could not hear the request: the signals keep their default.
    if (pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action = {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // SDL installs its own handlers only where a signal has none, so these stay.
    for (const int request : {SIGHUP, SIGTERM, SIGINT, SIGQUIT})
        sigaction(request, &action, nullptr);
}

bool SdlEndRequested() { return s_requested != 0; }

int SdlEndRequestDescriptor() { return s_pipe[0]; }

bool SdlTakeEndRequest() {
    if (!s_requested || s_told) return false;
    s_told = true;
    return true;
}

void SdlEndNow(int exitCode) {
    // SDL gives the display its mode back as it destroys a full-screen window.
    SDL_Quit();
    std::exit(exitCode);
}
