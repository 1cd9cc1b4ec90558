// The GL contexts: a rendering context is a WebGL context of the window's canvas. The device
// context is the window (the shared core's device_context.cpp).
#include <emscripten.h>

#include "platform/web/web_platform.h"

// The frame is drawn, unless the canvas shows it already; the browser shows what was drawn when
// the page next yields, which the main loop's next PeekMessageA does.
BOOL WINAPI SwapBuffers(HDC dc) {
    if (!CoreWindowOfDc(dc)) return FALSE;
    WebPresentFrame();
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC dc) {
    CoreWindow* w = CoreWindowOfDc(dc);
    if (!w) return nullptr;
    const int context = WebCreateGlContext(WebCanvasOf(w));
    return context ? reinterpret_cast<HGLRC>(static_cast<uintptr_t>(context)) : nullptr;
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context) {
    if (!context) return WebMakeGlContextCurrent(0) ? TRUE : FALSE;
    if (!CoreWindowOfDc(dc)) return FALSE;
    return WebMakeGlContextCurrent(static_cast<int>(reinterpret_cast<uintptr_t>(context))) ? TRUE
                                                                                           : FALSE;
}

BOOL WINAPI wglDeleteContext(HGLRC context) {
    if (!context) return FALSE;
    return WebDeleteGlContext(static_cast<int>(reinterpret_cast<uintptr_t>(context))) ? TRUE
                                                                                      : FALSE;
}
