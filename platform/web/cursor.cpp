#include <emscripten.h>

#include "platform/web/web_platform.h"

EM_JS(void, web_show_cursor, (int shown), {
    var screen = document.getElementById("kinora-screen") || document.body;
    screen.style.cursor = shown ? "" : "none";
});

void LayerShowCursor(bool shown) { web_show_cursor(shown ? 1 : 0); }
