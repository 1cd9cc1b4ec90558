// The hooks for windows: each is an SDL window of the client size asked.
#include <cstring>

#include "platform/sdl/sdl_platform.h"

SDL_Window* SdlWindowOf(const CoreWindow* window) {
    return window ? reinterpret_cast<SDL_Window*>(window->host) : nullptr;
}

SDL_Window* SdlWindowOf(HWND window) { return SdlWindowOf(CoreWindowOf(window)); }

namespace {
// SDL's Wayland driver before 2.32 cannot rebuild a decorated window. In 2.26 SDL_DestroyWindow
// frees the window's data but leaves its decoration frame (libdecor's) alive with that data as
// its listener's: the next configure event the compositor sends the old frame, at the latest when
// the new window takes the focus, reads freed memory in the event pump. Nor can a hidden decorated
// window be shown again: its surface is never configured anew, so GL waits for ever for the
// compositor to release a buffer. So on Wayland, before 2.32, the program's window, once
// destroyed, keeps its SDL window on the screen as it was, and the next window the program makes
// takes it over in its own mode. SDL_Quit destroys it when the program ends. 2.32 lets the frame
// go when it hides a window, as SDL_DestroyWindow does first, so there the window is rebuilt as
// on X11 (a hidden window still never shows again, but the program hides none); the releases
// between were not tried, so they keep it.
SDL_Window* s_kept = nullptr;

bool KeepsDestroyedWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "wayland") != 0) return false;
    SDL_version running;
    SDL_GetVersion(&running);
    return SDL_VERSIONNUM(running.major, running.minor, running.patch) < SDL_VERSIONNUM(2, 32, 0);
}

// The window's style: full screen in the display mode asked for, a borderless popup, or a frame
// that the user can resize; false when SDL refuses the mode.
bool TakeStyle(SDL_Window* window, const CoreWindow* w, bool fullScreen,
               const SDL_DisplayMode& mode) {
    if (fullScreen)
        return SDL_SetWindowDisplayMode(window, &mode) == 0 &&
               SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
    const bool popup = (w->style & WS_POPUP) != 0;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, popup ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowResizable(window, popup ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowSize(window, w->clientWidth, w->clientHeight);
    return true;
}
}  // namespace

bool LayerCreateWindow(CoreWindow* w, LPCSTR title, int x, int y) {
    const bool popup = (w->style & WS_POPUP) != 0;
    SDL_DisplayMode mode;
    const bool fullScreen = popup && SdlPendingDisplayMode(&mode);
    if (s_kept) {
        if (!TakeStyle(s_kept, w, fullScreen, mode)) {
            SdlReportHostFailure("the window could not take its display mode");
            return false;
        }
        SDL_SetWindowTitle(s_kept, title);
        w->host = reinterpret_cast<intptr_t>(s_kept);
        s_kept = nullptr;
        return true;
    }
    // The visual is fixed when an X window is made: it gets the pixel format the program asks
    // for (RGBA, double-buffered, 16-bit depth) here, before ChoosePixelFormat names it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);

    // A popup has no frame, full screen too. On Wayland SDL would draw a frame for a full-screen
    // window before it is first shown and take it away unshown, and Weston 14 still counts its
    // parts when it centres the window: 12 pixels up and to the left, over a black margin.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (!popup)
        flags |= SDL_WINDOW_RESIZABLE;
    else if (fullScreen)
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN;
    else
        flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* window = SDL_CreateWindow(title, x, y, w->clientWidth, w->clientHeight, flags);
    if (!window) {
        SdlReportHostFailure("the window could not be created");
        return false;
    }
    SdlShowProgramIcon(window);
    if (fullScreen && SDL_SetWindowDisplayMode(window, &mode) != 0) {
        SdlReportHostFailure("the window could not take its display mode");
        SDL_DestroyWindow(window);
        return false;
    }
    w->host = reinterpret_cast<intptr_t>(window);
    return true;
}

void LayerDestroyWindow(CoreWindow* w) {
    if (!s_kept && KeepsDestroyedWindows())
        s_kept = SdlWindowOf(w);
    else
        SDL_DestroyWindow(SdlWindowOf(w));
}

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
