#include <emscripten.h>

#include "platform/web/web_platform.h"

// A page cannot change the display's mode. Its closest honest equivalent is the Fullscreen API:
// the page's screen element covers the display and the canvas is scaled up to fill it, as the
// picture of a 640 x 480 mode fills a monitor; the depth is the display's own. The browser
// grants it only after a person's gesture (the answer to the question, or the F1 press) and
// not at all in some places (headless, a frame without permission): then the mode is refused.
// The mode held is the page's full screen as the page has it at the call. When the browser
// leaves it by itself (a person's ESC, which it keeps), the canvas keeps its picture at its own
// size and the loop goes on, so the program needs no word of it.
// A touch gives its gesture only when the finger is lifted, after the key's down that asks for
// the mode: without a gesture in hand the request waits for the next one (a few seconds at most).
// 1 when granted, 0 when the page may not have it, 2 when the browser refused it.
EM_ASYNC_JS(int, web_enter_full_screen, (), {
    var screen = document.getElementById("kinora-screen") || document.body;
    if (document.fullscreenElement == screen) return 1;
    if (!document.fullscreenEnabled || !screen.requestFullscreen) return 0;
    if (navigator.userActivation && !navigator.userActivation.isActive)
        await new Promise(function(gesture) {
            var kinds = [ "pointerup", "touchend", "click", "keydown", "mousedown" ];
            var timer = setTimeout(done, 5000);
            function done() {
                clearTimeout(timer);
                kinds.forEach(function(kind) { window.removeEventListener(kind, done, true); });
                gesture();
            }
            kinds.forEach(function(kind) { window.addEventListener(kind, done, true); });
        });
    try {
        await screen.requestFullscreen({navigationUI : "hide"});
    } catch (refused) {
        return 2;
    }
    return document.fullscreenElement == screen ? 1 : 2;
});

EM_ASYNC_JS(void, web_leave_full_screen, (), {
    if (!document.fullscreenElement) return;
    try {
        await document.exitFullscreen();
    } catch (alreadyLeft) {
    }
});

EM_JS(int, web_screen_width, (), { return screen.width; });
EM_JS(int, web_screen_height, (), { return screen.height; });
EM_JS(int, web_screen_depth, (), { return screen.colorDepth; });

CoreDisplayMode LayerDisplayMode() {
    return CoreDisplayMode{DWORD(web_screen_width()), DWORD(web_screen_height()),
                           DWORD(web_screen_depth())};
}

// Every change is temporary here, with or without CDS_FULLSCREEN: the page cannot keep one.
LONG LayerChangeDisplayMode(const CoreDisplayMode&) {
    const int entered = web_enter_full_screen();
    if (entered == 1) return DISP_CHANGE_SUCCESSFUL;
    CoreReportFailure(entered == 0 ? "ChangeDisplaySettingsA: this page may not use full screen"
                                   : "ChangeDisplaySettingsA: the browser refused full screen");
    return DISP_CHANGE_FAILED;
}

void LayerRestoreDisplayMode() { web_leave_full_screen(); }
