#include "platform/sdl/sdl_platform.h"

namespace {
int s_cursorCount = 0;
}

// The cursor is shown while the count is 0 or more, as on Windows.
int WINAPI ShowCursor(BOOL show) {
    s_cursorCount += show ? 1 : -1;
    SDL_ShowCursor(s_cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return s_cursorCount;
}
