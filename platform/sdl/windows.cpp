#include <map>
#include <string>

#include "platform/sdl/sdl_platform.h"

namespace {
std::map<std::string, WNDCLASSA> s_classes;
std::map<Uint32, SdlWindow*> s_windows;

bool IsPopup(DWORD style) { return (style & WS_POPUP) != 0; }
}  // namespace

SdlWindow* SdlWindowFromHandle(HWND window) {
    for (const auto& entry : s_windows)
        if (SdlHandleOf(entry.second) == window) return entry.second;
    return nullptr;
}

SdlWindow* SdlWindowFromId(Uint32 id) {
    auto it = s_windows.find(id);
    return it == s_windows.end() ? nullptr : it->second;
}

HWND SdlHandleOf(SdlWindow* window) { return reinterpret_cast<HWND>(window); }

HWND SdlFirstWindow() {
    return s_windows.empty() ? nullptr : SdlHandleOf(s_windows.begin()->second);
}

LRESULT SdlSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SdlWindow* w = SdlWindowFromHandle(window);
    return w ? w->proc(window, message, wParam, lParam) : 0;
}

WORD WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    if (!windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
    if (!s_classes.emplace(windowClass->lpszClassName, *windowClass).second) return 0;
    return static_cast<WORD>(0xC000 + s_classes.size());
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) {
    auto it = s_classes.find(className);
    if (it == s_classes.end()) return FALSE;
    for (const auto& entry : s_windows)
        if (entry.second->proc == it->second.lpfnWndProc) return FALSE;  // still in use
    s_classes.erase(it);
    return TRUE;
}

// The window manager draws the frame outside the SDL window, so the frame adds nothing and the
// size asked of CreateWindowExA is the client area.
BOOL WINAPI AdjustWindowRectEx(RECT*, DWORD, BOOL, DWORD) { return TRUE; }

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND, HMENU, HINSTANCE, void*) {
    auto it = s_classes.find(className);
    if (it == s_classes.end()) return nullptr;

    // The visual is fixed when an X window is made: it gets the pixel format the program asks
    // for (RGBA, double-buffered, 16-bit depth) here, before ChoosePixelFormat names it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    SDL_DisplayMode mode;
    const bool fullScreen = IsPopup(style) && SdlPendingDisplayMode(&mode);
    if (IsPopup(style))
        flags |= fullScreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_BORDERLESS;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(windowName, x, y, width, height, flags);
    if (!window) return nullptr;
    SdlShowProgramIcon(window);
    if (fullScreen && SDL_SetWindowDisplayMode(window, &mode) != 0) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SdlWindow* w = new SdlWindow{window, it->second.lpfnWndProc, style, false};
    s_windows[SDL_GetWindowID(window)] = w;
    SdlSend(SdlHandleOf(w), WM_CREATE, 0, 0);
    return SdlHandleOf(w);
}

BOOL WINAPI DestroyWindow(HWND window) {
    SdlWindow* w = SdlWindowFromHandle(window);
    if (!w) return FALSE;
    SdlSend(window, WM_DESTROY, 0, 0);
    s_windows.erase(SDL_GetWindowID(w->window));
    SDL_DestroyWindow(w->window);
    delete w;
    return TRUE;
}

// Like Windows, showing sends the activation and the size before it returns.
BOOL WINAPI ShowWindow(HWND window, int command) {
    SdlWindow* w = SdlWindowFromHandle(window);
    if (!w) return FALSE;
    const bool wasVisible = (SDL_GetWindowFlags(w->window) & SDL_WINDOW_SHOWN) != 0;
    if (command == SW_MINIMIZE) {
        SDL_MinimizeWindow(w->window);
        w->minimised = true;
        SdlSend(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, TRUE), 0);
        SdlSend(window, WM_SIZE, SIZE_MINIMIZED, 0);
        return wasVisible;
    }
    SDL_ShowWindow(w->window);
    if (command == SW_RESTORE) SDL_RestoreWindow(w->window);
    w->minimised = false;
    int width, height;
    SDL_GetWindowSize(w->window, &width, &height);
    SdlSend(window, WM_ACTIVATE, WA_ACTIVE, 0);
    SdlSend(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    return wasVisible;
}

BOOL WINAPI SetForegroundWindow(HWND window) {
    SdlWindow* w = SdlWindowFromHandle(window);
    if (!w) return FALSE;
    SDL_RaiseWindow(w->window);
    return TRUE;
}

HWND WINAPI SetFocus(HWND window) {
    SdlWindow* w = SdlWindowFromHandle(window);
    if (!w) return nullptr;
    SDL_SetWindowInputFocus(w->window);
    return window;
}
