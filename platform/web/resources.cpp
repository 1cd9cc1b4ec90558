#include <emscripten.h>

#include "platform/web/web_platform.h"

EM_JS(void, web_show_cursor, (int shown), {
    var screen = document.getElementById("kinora-screen") || document.body;
    screen.style.cursor = shown ? "" : "none";
});

namespace {
// Stand-ins for the module and the system's icon and cursor: the page shows its own.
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

// The cursor is shown over the page's screen while the count is 0 or more, as on Windows.
int WINAPI ShowCursor(BOOL show) {
    s_cursorCount += show ? 1 : -1;
    web_show_cursor(s_cursorCount >= 0 ? 1 : 0);
    return s_cursorCount;
}
