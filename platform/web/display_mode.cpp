#include <emscripten.h>

#include "platform/web/web_platform.h"

// A page cannot change the display's mode. Its closest honest equivalent is the Fullscreen API:
// the page's screen element covers the display and the canvas is scaled up to fill it, as the
// picture of a 640 x 480 mode fills a monitor; the depth is the display's own. The browser
// grants it only after a person's gesture (the answer to the question, or the F1 press) and
// not at all in some places (headless, a frame without permission): then the mode is refused.
EM_ASYNC_JS(int, web_enter_full_screen, (), {
    var screen = document.getElementById("kinora-screen") || document.body;
    if (!document.fullscreenEnabled || !screen.requestFullscreen) return 0;
    try {
        await screen.requestFullscreen({navigationUI : "hide"});
    } catch (refused) {
        return 0;
    }
    Module.kinoraFullScreen = document.fullscreenElement == screen;
    return Module.kinoraFullScreen ? 1 : 0;
});

EM_ASYNC_JS(void, web_leave_full_screen, (), {
    Module.kinoraFullScreen = false;
    if (!document.fullscreenElement) return;
    try {
        await document.exitFullscreen();
    } catch (alreadyLeft) {
    }
});

// The person pressed ESC, which the browser keeps for leaving full screen.
EM_JS(void, web_listen_to_full_screen, (), {
    function onChange() {
        if (!Module.kinoraFullScreen || document.fullscreenElement) return;
        Module.kinoraFullScreen = false;
        Module.kinoraEvents.push([ 5, 0, "" ]);
        Module.kinoraWake();
    }
    document.addEventListener("fullscreenchange", onChange);
    Module.kinoraListeners.push(
        function() { document.removeEventListener("fullscreenchange", onChange); });
});

namespace {
bool s_held = false;
}

void WebDisplayModeLost() { s_held = false; }

void WebListenToFullScreen() { web_listen_to_full_screen(); }

// Every change is temporary here, with or without CDS_FULLSCREEN: the page cannot keep one.
LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD) {
    if (!mode) {
        if (s_held) web_leave_full_screen();
        s_held = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    if ((mode->dmFields & (DM_PELSWIDTH | DM_PELSHEIGHT)) != (DM_PELSWIDTH | DM_PELSHEIGHT) ||
        mode->dmPelsWidth == 0 || mode->dmPelsHeight == 0)
        return DISP_CHANGE_BADMODE;
    if (!s_held) s_held = web_enter_full_screen() != 0;
    return s_held ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
}
