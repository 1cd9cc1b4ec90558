// A request to end the program from outside it: SIGHUP (its terminal has closed), SIGTERM, SIGINT
// and SIGQUIT, each ended as ESC ends it. The handler only notes the request, on a pipe whose
// read end stays readable from then on: the main loop finds it there, and a box waiting for its
// answer watches it. The request also arms a timer: a frame that never returns (a compositor
// that has stopped, a renderer that cannot start its threads) does not keep the program from
// ending, as the timer's expiry ends the process at once with the request's exit code; on X11
// the keeper then gives the display its mode back.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/sdl/sdl_platform.h"

namespace {
int s_pipe[2] = {-1, -1};
volatile sig_atomic_t s_requested = 0;
volatile sig_atomic_t s_exitCode = 0;
bool s_told = false;
timer_t s_timer;
bool s_hasTimer = false;

// Time enough for the program's own ending, which takes a few frames, and within 3 s of the
// request with the process's own teardown on a busy machine (up to 0.8 s measured).
const long EndingMilliseconds = 1500;

void Expire(int) { _exit(s_exitCode); }

void Note(int) {
    const int saved = errno;
    if (!s_requested && s_hasTimer) {
        itimerspec once = {};
        once.it_value.tv_sec = EndingMilliseconds / 1000;
        once.it_value.tv_nsec = EndingMilliseconds % 1000 * 1000000;
        timer_settime(s_timer, 0, &once, nullptr);
    }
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
    // A real-time signal of its own for the timer, set up before any request can arm it:
    // SIGALRM stays uncaught, as the program never sets it.
    struct sigaction expiry = {};
    expiry.sa_handler = Expire;
    sigemptyset(&expiry.sa_mask);
    sigaction(SIGRTMIN, &expiry, nullptr);
    sigevent event = {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN;
    s_hasTimer = timer_create(CLOCK_MONOTONIC, &event, &s_timer) == 0;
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
    s_exitCode = exitCode;
    // SDL gives the display its mode back as it destroys a full-screen window.
    SDL_Quit();
    std::exit(exitCode);
}
