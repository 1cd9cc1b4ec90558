#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/sdl/sdl_platform.h"

// Started without standard input, output or error, the program would hand those numbers to the
// first files it opens: the X connection, the session bus. A warning written to standard error
// would then go into the X connection, and closing it would wait for ever. Each one missing is
// opened on /dev/null, which takes the lowest free number: its own.
void SdlOpenMissingStandardStreams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);
}
