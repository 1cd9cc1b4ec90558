// Limits on open files and on address space that leave too little for the libraries the program
// stands on end it inside them (an abort in D-Bus, a trap in GLib, a crash in the GL driver),
// with no word of why. At start the program raises a soft limit that is too low as far as its
// hard limit lets it, or says which limit stops it; a crash that still comes says how near the
// limits it was.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_platform.h"

namespace {
// The most descriptors open at once, measured with the desktop's dialog and the chart window: 22
// on Weston, 17 on X; 2 to spare.
const rlim_t FilesNeeded = 24;
// The address space of a run whose GL driver starts no threads of its own (Mesa's llvmpipe,
// LP_NUM_THREADS=0: 479 MB): each thread of a software renderer adds its stack and its heap.
const rlim_t AddressSpaceNeeded = rlim_t(512) << 20;

// False where the limit is below `needed` and the hard limit keeps it there.
bool Reaches(int resource, rlim_t needed, rlim_t* soft) {
    rlimit limit;
    if (getrlimit(resource, &limit) != 0) return true;
    *soft = limit.rlim_cur;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) return true;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < needed) return false;
    limit.rlim_cur = needed;
    return setrlimit(resource, &limit) == 0;
}

// What the handler writes, built without the C library's formatting.
struct Line {
    char text[256];
    size_t length;
};

void Add(Line& line, const char* text) {
    while (*text && line.length < sizeof line.text) line.text[line.length++] = *text++;
}

void Add(Line& line, unsigned long long number) {
    char digits[24];
    size_t count = 0;
    do {
        digits[count++] = char('0' + number % 10);
        number /= 10;
    } while (number);
    while (count && line.length < sizeof line.text) line.text[line.length++] = digits[--count];
}

unsigned long long AddressSpaceInUse() {
    const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (statm < 0) return 0;
    char text[32] = {};
    const ssize_t n = read(statm, text, sizeof text - 1);
    close(statm);
    unsigned long long pages = 0;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + unsigned(text[i] - '0');
    return pages * (unsigned long long)sysconf(_SC_PAGESIZE);
}

const int Crashes[] = {SIGSEGV, SIGBUS, SIGABRT, SIGTRAP, SIGILL, SIGFPE};
const size_t CrashCount = sizeof Crashes / sizeof Crashes[0];
// What each crash had before (the default, or a sanitizer's report), which it goes on to.
struct sigaction s_before[CrashCount];

void TellLimits(int signal, siginfo_t* info, void*) {
    const int saved = errno;
    rlimit files, space;
    Line line = {};
    // A descriptor that cannot be had now is the limit's.
    const int spare = dup(2);
    if (spare >= 0) close(spare);
    if (spare < 0 && errno == EMFILE && getrlimit(RLIMIT_NOFILE, &files) == 0) {
        Add(line, program_invocation_short_name);
        Add(line, ": ended by signal ");
        Add(line, (unsigned long long)signal);
        Add(line, " with all the ");
        Add(line, (unsigned long long)files.rlim_cur);
        Add(line, " open files that its limit allows (ulimit -n) in use\n");
    }
    // An allocation that failed near the limit (a thread's heap takes 64 MiB at once).
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
        const unsigned long long used = AddressSpaceInUse();
        if (used + (256ull << 20) >= space.rlim_cur) {
            Add(line, program_invocation_short_name);
            Add(line, ": ended by signal ");
            Add(line, (unsigned long long)signal);
            Add(line, " with ");
            Add(line, used >> 10);
            Add(line, " KiB of the ");
            Add(line, (unsigned long long)space.rlim_cur >> 10);
            Add(line, " KiB of address space that its limit allows (ulimit -v) in use\n");
        }
    }
    if (line.length && write(2, line.text, line.length) < 0) {
    }
    for (size_t i = 0; i < CrashCount; ++i)
        if (Crashes[i] == signal) sigaction(signal, &s_before[i], nullptr);
    errno = saved;
    // A faulting instruction faults again as the handler returns, for the handler before; a trap
    // would go on past its breakpoint, and a signal that was sent is sent again.
    const bool fault = signal != SIGTRAP && signal != SIGABRT && info && info->si_code > 0;
    if (!fault) raise(signal);
}
}  // namespace

bool SdlLimitsSuffice() {
    rlim_t files = 0, space = 0;
    if (!Reaches(RLIMIT_NOFILE, FilesNeeded, &files)) {
        std::fprintf(stderr,
                     "%s: the limit on open files (ulimit -n) is %llu; Kinora needs at least "
                     "%llu\n",
                     program_invocation_short_name, (unsigned long long)files,
                     (unsigned long long)FilesNeeded);
        return false;
    }
    if (!Reaches(RLIMIT_AS, AddressSpaceNeeded, &space)) {
        std::fprintf(stderr,
                     "%s: the limit on address space (ulimit -v) is %llu KiB; Kinora needs at "
                     "least %llu KiB\n",
                     program_invocation_short_name, (unsigned long long)space >> 10,
                     (unsigned long long)AddressSpaceNeeded >> 10);
        return false;
    }
    struct sigaction crash = {};
    crash.sa_sigaction = TellLimits;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_SIGINFO | SA_NODEFER;
    for (size_t i = 0; i < CrashCount; ++i) sigaction(Crashes[i], &crash, &s_before[i]);
    return true;
}
