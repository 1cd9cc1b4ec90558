// The hooks for windows: each is a canvas on the page.
#include <emscripten.h>

#include "platform/web/web_platform.h"

// A window is a canvas in the page's screen (the element "kinora-screen", or the body), in a
// frame with its caption unless it is a pop-up. Its canvas's drawing buffer is the client area;
// to a screen reader it is an image.
EM_JS(int, web_create_window, (const char* title, int width, int height, int popup), {
    if (!Module.kinoraWindows) Module.kinoraWindows = {next : 1};
    var screen = document.getElementById("kinora-screen") || document.body;
    var frame = document.createElement("div");
    frame.className = popup ? "kinora-window kinora-popup" : "kinora-window";
    frame.hidden = true;
    var name = UTF8ToString(title);
    if (!popup) {
        var caption = document.createElement("div");
        caption.className = "kinora-caption";
        caption.textContent = name;
        frame.appendChild(caption);
    }
    var canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.tabIndex = 0;
    canvas.setAttribute("role", "img");
    canvas.setAttribute("aria-label", name);
    frame.appendChild(canvas);
    screen.appendChild(frame);
    document.title = name;
    // The page names and describes the picture in its reader's language, from the program's own
    // words, made when the site was built.
    document.dispatchEvent(new CustomEvent("kinora-window", {detail : {canvas : canvas}}));
    var id = Module.kinoraWindows.next++;
    Module.kinoraWindows[id] = canvas;
    return id;
});

EM_JS(void, web_destroy_window, (int id), {
    var canvas = Module.kinoraWindows[id];
    delete Module.kinoraWindows[id];
    if (canvas) canvas.parentNode.remove();
});

EM_JS(void, web_show_window, (int id, int shown), {
    var canvas = Module.kinoraWindows[id];
    canvas.parentNode.hidden = !shown;
});

EM_JS(void, web_focus_window, (int id), {
    window.focus();
    Module.kinoraWindows[id].focus();
});

int WebCanvasOf(const CoreWindow* window) { return static_cast<int>(window->host); }

bool LayerCreateWindow(CoreWindow* w, LPCSTR title, int, int) {
    const bool popup = (w->style & WS_POPUP) != 0;
    w->host = web_create_window(title, w->clientWidth, w->clientHeight, popup ? 1 : 0);
    return true;
}

void LayerDestroyWindow(CoreWindow* w) { web_destroy_window(WebCanvasOf(w)); }

// A page cannot minimise itself: a minimised window is a hidden canvas, told as minimised.
void LayerShowWindow(CoreWindow* w, int command) {
    web_show_window(WebCanvasOf(w), command != SW_MINIMIZE ? 1 : 0);
}

// A hidden page (a tab in the background) shows no window: one shown now is minimised.
bool LayerShowsNoWindow() { return WebPageHiddenNow(); }

void LayerRaiseWindow(CoreWindow* w) { web_focus_window(WebCanvasOf(w)); }

void LayerFocusWindow(CoreWindow* w) { web_focus_window(WebCanvasOf(w)); }
