// The hooks for windows: each is an SDL window of the client size asked.
#include "platform/sdl/sdl_platform.h"

SDL_Window* SdlWindowOf(const CoreWindow* window) {
    return window ? reinterpret_cast<SDL_Window*>(window->host) : nullptr;
}

SDL_Window* SdlWindowOf(HWND window) { return SdlWindowOf(CoreWindowOf(window)); }

bool LayerCreateWindow(CoreWindow* w, LPCSTR title, int x, int y) {
    // The visual is fixed when an X window is made: it gets the pixel format the program asks
    // for (RGBA, double-buffered, 16-bit depth) here, before ChoosePixelFormat names it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);

    const bool popup = (w->style & WS_POPUP) != 0;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    SDL_DisplayMode mode;
    const bool fullScreen = popup && SdlPendingDisplayMode(&mode);
    if (popup)
        flags |= fullScreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_BORDERLESS;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(title, x, y, w->clientWidth, w->clientHeight, flags);
    if (!window) return false;
    SdlShowProgramIcon(window);
    if (fullScreen && SDL_SetWindowDisplayMode(window, &mode) != 0) {
        SDL_DestroyWindow(window);
        return false;
    }
    w->host = reinterpret_cast<intptr_t>(window);
    return true;
}

void LayerDestroyWindow(CoreWindow* w) { SDL_DestroyWindow(SdlWindowOf(w)); }

void LayerShowWindow(CoreWindow* w, int command) {
    SDL_Window* window = SdlWindowOf(w);
    if (command == SW_MINIMIZE) {
        SDL_MinimizeWindow(window);
        return;
    }
    SDL_ShowWindow(window);
    if (command == SW_RESTORE) SDL_RestoreWindow(window);
    SDL_GetWindowSize(window, &w->clientWidth, &w->clientHeight);
}

// A desktop shows the windows it is given.
bool LayerShowsNoWindow() { return false; }

void LayerRaiseWindow(CoreWindow* w) { SDL_RaiseWindow(SdlWindowOf(w)); }

void LayerFocusWindow(CoreWindow* w) { SDL_SetWindowInputFocus(SdlWindowOf(w)); }
