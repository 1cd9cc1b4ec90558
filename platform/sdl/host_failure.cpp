// What the host said when it refused a call, as SDL keeps it.
#include <cstdio>

#include "platform/sdl/sdl_platform.h"

void SdlReportHostFailure(const char* what) {
    char reason[1280];  // SDL keeps its message in 1 KiB
    std::snprintf(reason, sizeof reason, "%s: %s", what, SDL_GetError());
    LayerReportFailure(reason);
}
