#include <emscripten.h>

#include <cstring>

#include "platform/web/web_platform.h"

// A window is a canvas in the page's screen (the element "kinora-screen", or the body), in a
// frame with its caption unless it is a pop-up. Its canvas's drawing buffer is the client area.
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
    canvas.setAttribute("aria-label", name);
    frame.appendChild(canvas);
    screen.appendChild(frame);
    document.title = name;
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

namespace {
struct WindowClass {
    char name[32];
    WNDCLASSA record;
    bool registered;
};

WindowClass s_classes[4];
WebWindow s_windows[4];
bool s_inUse[4];

WindowClass* FindClass(LPCSTR name) {
    for (WindowClass& c : s_classes)
        if (c.registered && std::strcmp(c.name, name) == 0) return &c;
    return nullptr;
}
}  // namespace

WebWindow* WebWindowFromHandle(HWND window) {
    for (int i = 0; i < 4; ++i)
        if (s_inUse[i] && WebHandleOf(&s_windows[i]) == window) return &s_windows[i];
    return nullptr;
}

HWND WebHandleOf(WebWindow* window) { return reinterpret_cast<HWND>(window); }

HWND WebFirstWindow() {
    for (int i = 0; i < 4; ++i)
        if (s_inUse[i]) return WebHandleOf(&s_windows[i]);
    return nullptr;
}

LRESULT WebSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WebWindow* w = WebWindowFromHandle(window);
    return w ? w->proc(window, message, wParam, lParam) : 0;
}

WORD WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    if (!windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
    if (std::strlen(windowClass->lpszClassName) >= sizeof s_classes[0].name) return 0;
    if (FindClass(windowClass->lpszClassName)) return 0;
    for (int i = 0; i < 4; ++i) {
        WindowClass& c = s_classes[i];
        if (c.registered) continue;
        std::strcpy(c.name, windowClass->lpszClassName);
        c.record = *windowClass;
        c.registered = true;
        return static_cast<WORD>(0xC000 + i);
    }
    return 0;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) {
    WindowClass* c = FindClass(className);
    if (!c) return FALSE;
    for (int i = 0; i < 4; ++i)
        if (s_inUse[i] && s_windows[i].proc == c->record.lpfnWndProc) return FALSE;  // in use
    c->registered = false;
    return TRUE;
}

// The page draws the frame around the canvas outside the client area, so the frame adds
// nothing and the size asked of CreateWindowExA is the client area.
BOOL WINAPI AdjustWindowRectEx(RECT*, DWORD, BOOL, DWORD) { return TRUE; }

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int, int,
                            int width, int height, HWND, HMENU, HINSTANCE, void*) {
    WindowClass* c = FindClass(className);
    if (!c || width <= 0 || height <= 0) return nullptr;
    int slot = 0;
    while (slot < 4 && s_inUse[slot]) ++slot;
    if (slot == 4) return nullptr;
    const bool popup = (style & WS_POPUP) != 0;
    WebWindow& w = s_windows[slot];
    w = WebWindow{};
    w.canvas = web_create_window(windowName ? windowName : "", width, height, popup ? 1 : 0);
    w.proc = c->record.lpfnWndProc;
    w.width = width;
    w.height = height;
    s_inUse[slot] = true;
    WebSend(WebHandleOf(&w), WM_CREATE, 0, 0);
    return WebHandleOf(&w);
}

BOOL WINAPI DestroyWindow(HWND window) {
    WebWindow* w = WebWindowFromHandle(window);
    if (!w) return FALSE;
    WebSend(window, WM_DESTROY, 0, 0);
    web_destroy_window(w->canvas);
    s_inUse[w - s_windows] = false;
    return TRUE;
}

// Like Windows, showing sends the activation and the size before it returns. A page cannot
// minimise itself: a minimised window is a hidden canvas, told as minimised.
BOOL WINAPI ShowWindow(HWND window, int command) {
    WebWindow* w = WebWindowFromHandle(window);
    if (!w) return FALSE;
    const bool wasVisible = w->shown;
    if (command == SW_MINIMIZE || WebPageHiddenNow()) {
        w->shown = command != SW_MINIMIZE;
        web_show_window(w->canvas, w->shown);
        w->minimised = true;
        WebSend(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, TRUE), 0);
        WebSend(window, WM_SIZE, SIZE_MINIMIZED, 0);
        return wasVisible;
    }
    w->shown = true;
    web_show_window(w->canvas, 1);
    w->minimised = false;
    WebSend(window, WM_ACTIVATE, WA_ACTIVE, 0);
    WebSend(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->width, w->height));
    return wasVisible;
}

BOOL WINAPI SetForegroundWindow(HWND window) {
    WebWindow* w = WebWindowFromHandle(window);
    if (!w) return FALSE;
    web_focus_window(w->canvas);
    return TRUE;
}

HWND WINAPI SetFocus(HWND window) {
    WebWindow* w = WebWindowFromHandle(window);
    if (!w) return nullptr;
    web_focus_window(w->canvas);
    return window;
}
