#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_platform.h"

// Started without standard input, output or error, the program would hand those numbers to the
// first files it opens: the X connection, the session bus. A warning written to standard error
// would then go into the X connection, and closing it would wait for ever. Each one missing is
// opened on /dev/null, which takes the lowest free number: its own.
void SdlOpenMissingStandardStreams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);
}

namespace {
// Output that never arrived (a full disk, a closed reader) is an error, not a success: the
// buffer is written out as the stream closes, so the close says whether all of it went.
void CloseStandardOutput() {
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    const bool closed = std::fclose(stdout) == 0;
    if (closed && !failedBefore) return;
    if (errno)
        std::fprintf(stderr, "%s: write error: %s\n", program_invocation_short_name,
                     std::strerror(errno));
    else
        std::fprintf(stderr, "%s: write error\n", program_invocation_short_name);
    _exit(1);
}
}  // namespace

void SdlCheckStandardOutputAtExit() { std::atexit(CloseStandardOutput); }
