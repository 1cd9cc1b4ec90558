// Why a call failed, for whoever started the program: one line on standard error, named for the
// program, beside whatever box it shows.
#include <errno.h>

#include <cstdio>

#include "platform/sdl/sdl_platform.h"

void LayerReportFailure(const char* reason) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, reason);
}
