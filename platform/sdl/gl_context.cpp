// The GL contexts: a rendering context is SDL's GL context, which lives with the window it was
// made for. The device context is the window (the shared core's device_context.cpp).
#include "platform/sdl/sdl_platform.h"

namespace {
SDL_Window* WindowOf(HDC dc) { return SdlWindowOf(reinterpret_cast<HWND>(dc)); }

SDL_Window* s_currentWindow = nullptr;
}  // namespace

BOOL WINAPI SwapBuffers(HDC dc) {
    SDL_Window* window = WindowOf(dc);
    if (!window) return FALSE;
    SDL_GL_SwapWindow(window);
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC dc) {
    SDL_Window* window = WindowOf(dc);
    if (!window) return nullptr;
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) SdlReportHostFailure("the OpenGL rendering context could not be created");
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
    SDL_Window* window = WindowOf(dc);
    if (!window) return FALSE;
    if (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context)) != 0) {
        SdlReportHostFailure("the OpenGL rendering context could not be made current");
        return FALSE;
    }
    s_currentWindow = window;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC context) {
    if (!context) return FALSE;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    return TRUE;
}
