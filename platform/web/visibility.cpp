#include <emscripten.h>

#include "platform/web/web_platform.h"

// A page cannot be minimised; it is hidden when its tab goes to the background or its browser
// window is minimised, and that is what the window's minimise and restore are here.
EM_JS(void, web_listen_to_visibility, (), {
    function onChange() {
        Module.kinoraEvents.push([ document.hidden ? 3 : 4, 0, "" ]);
        Module.kinoraWake();
    }
    document.addEventListener("visibilitychange", onChange);
    Module.kinoraListeners.push(
        function() { document.removeEventListener("visibilitychange", onChange); });
});

EM_JS(int, web_page_hidden, (), { return document.hidden ? 1 : 0; });

void WebListenToVisibility() { web_listen_to_visibility(); }

bool WebPageHiddenNow() { return web_page_hidden() != 0; }
