// What the host said when it refused a call, as SDL keeps it.
#include <errno.h>

#include <cstdio>

#include "platform/sdl/sdl_platform.h"

void SdlReportHostFailure(const char* what) {
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what, SDL_GetError());
}
