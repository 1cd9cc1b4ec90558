#include <emscripten.h>

#include "platform/web/web_platform.h"

// A hidden cursor is hidden over the page's screen while that covers the display (page.css):
// when the browser leaves full screen by itself, the pointer shows over the window again, as it
// does over a window on the desktop, though the program still counts its cursor hidden.
EM_JS(void, web_show_cursor, (int shown), {
    var screen = document.getElementById("kinora-screen") || document.body;
    screen.dataset.cursor = shown ? "shown" : "hidden";
});

void LayerShowCursor(bool shown) { web_show_cursor(shown ? 1 : 0); }
