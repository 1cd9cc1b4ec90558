#include "platform/sdl/sdl_platform.h"

// The device context of a window is the window itself (CS_OWNDC); a rendering context is
// SDL's GL context, which lives with the window it was made for.
namespace {
SdlWindow* WindowOf(HDC dc) { return SdlWindowFromHandle(reinterpret_cast<HWND>(dc)); }

SDL_Window* s_currentWindow = nullptr;
}  // namespace

HDC WINAPI GetDC(HWND window) {
    return SdlWindowFromHandle(window) ? reinterpret_cast<HDC>(window) : nullptr;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
    return SdlWindowFromHandle(window) && reinterpret_cast<HWND>(dc) == window ? 1 : 0;
}

// The window's visual already has the one format on offer; a request it cannot meet gets 0.
int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    if (!WindowOf(dc) || request->iPixelType != PFD_TYPE_RGBA) return 0;
    if (!(request->dwFlags & PFD_SUPPORT_OPENGL) || request->cDepthBits > 24) return 0;
    return 1;
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    return WindowOf(dc) && format == 1 ? TRUE : FALSE;
}

BOOL WINAPI SwapBuffers(HDC dc) {
    SdlWindow* w = WindowOf(dc);
    if (!w) return FALSE;
    SDL_GL_SwapWindow(w->window);
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC dc) {
    SdlWindow* w = WindowOf(dc);
    if (!w) return nullptr;
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    SDL_GLContext context = SDL_GL_CreateContext(w->window);
    // SDL makes a new context current; WGL leaves that to wglMakeCurrent.
    SDL_GL_MakeCurrent(previousWindow, previous);
    return static_cast<HGLRC>(context);
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context) {
    if (!context) {
        const bool released = SDL_GL_MakeCurrent(s_currentWindow, nullptr) == 0;
        if (released) s_currentWindow = nullptr;
        return released ? TRUE : FALSE;
    }
    SdlWindow* w = WindowOf(dc);
    if (!w || SDL_GL_MakeCurrent(w->window, static_cast<SDL_GLContext>(context)) != 0) return FALSE;
    s_currentWindow = w->window;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC context) {
    if (!context) return FALSE;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    return TRUE;
}
