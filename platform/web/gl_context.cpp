#include <emscripten.h>

#include "platform/web/web_platform.h"

// The device context of a window is the window itself (CS_OWNDC); a rendering context is a
// WebGL context of the window's canvas.
namespace {
WebWindow* WindowOf(HDC dc) { return WebWindowFromHandle(reinterpret_cast<HWND>(dc)); }
}  // namespace

HDC WINAPI GetDC(HWND window) {
    return WebWindowFromHandle(window) ? reinterpret_cast<HDC>(window) : nullptr;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
    return WebWindowFromHandle(window) && reinterpret_cast<HWND>(dc) == window ? 1 : 0;
}

// A canvas offers one format: RGBA, double-buffered (the page shows one buffer while the program
// draws the next), with the depth buffer WebGL gives, of at least 16 bits. As on Windows, a
// request gets the nearest format on offer, whatever depth it asks for.
int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    if (!WindowOf(dc) || request->iPixelType != PFD_TYPE_RGBA) return 0;
    return request->dwFlags & PFD_SUPPORT_OPENGL ? 1 : 0;
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    return WindowOf(dc) && format == 1 ? TRUE : FALSE;
}

// The browser shows what was drawn when the page next yields, which the main loop's next
// PeekMessageA does.
BOOL WINAPI SwapBuffers(HDC dc) { return WindowOf(dc) ? TRUE : FALSE; }

HGLRC WINAPI wglCreateContext(HDC dc) {
    WebWindow* w = WindowOf(dc);
    if (!w) return nullptr;
    const int context = WebCreateGlContext(w->canvas);
    return context ? reinterpret_cast<HGLRC>(static_cast<uintptr_t>(context)) : nullptr;
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context) {
    if (!context) return WebMakeGlContextCurrent(0) ? TRUE : FALSE;
    if (!WindowOf(dc)) return FALSE;
    return WebMakeGlContextCurrent(static_cast<int>(reinterpret_cast<uintptr_t>(context))) ? TRUE
                                                                                           : FALSE;
}

BOOL WINAPI wglDeleteContext(HGLRC context) {
    if (!context) return FALSE;
    return WebDeleteGlContext(static_cast<int>(reinterpret_cast<uintptr_t>(context))) ? TRUE
                                                                                      : FALSE;
}
