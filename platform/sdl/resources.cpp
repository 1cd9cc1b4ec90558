#include "platform/sdl/sdl_platform.h"

namespace {
// Stand-ins for the module and the system's icon and cursor: SDL windows show their own.
char s_module;
char s_logoIcon;
char s_arrowCursor;
int s_cursorCount = 0;
}  // namespace

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    return moduleName ? nullptr : reinterpret_cast<HMODULE>(&s_module);
}

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) { return reinterpret_cast<HICON>(&s_logoIcon); }

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) { return reinterpret_cast<HCURSOR>(&s_arrowCursor); }

// The cursor is shown while the count is 0 or more, as on Windows.
int WINAPI ShowCursor(BOOL show) {
    s_cursorCount += show ? 1 : -1;
    SDL_ShowCursor(s_cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return s_cursorCount;
}
