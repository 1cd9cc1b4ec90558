#include <emscripten.h>

#include "platform/web/web_platform.h"

EM_JS(void, web_show_cursor, (int shown), {
    var screen = document.getElementById("kinora-screen") || document.body;
    screen.style.cursor = shown ? "" : "none";
});

namespace {
int s_cursorCount = 0;
}

// The cursor is shown over the page's screen while the count is 0 or more, as on Windows.
int WINAPI ShowCursor(BOOL show) {
    s_cursorCount += show ? 1 : -1;
    web_show_cursor(s_cursorCount >= 0 ? 1 : 0);
    return s_cursorCount;
}
