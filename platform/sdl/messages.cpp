#include "platform/sdl/sdl_platform.h"

namespace {
bool s_quitPosted = false;
int s_quitCode = 0;

LPARAM KeyParam(const SDL_KeyboardEvent& key) {
    LPARAM lParam = 1 | (static_cast<LPARAM>(key.keysym.scancode & 0xFF) << 16);
    if (key.repeat) lParam |= 1 << 30;                            // it was down before
    if (key.type == SDL_KEYUP) lParam |= (1 << 30) | (1u << 31);  // it is being released
    return lParam;
}

// Turns one SDL event into the message Windows would have queued; false for events without one.
bool Translate(const SDL_Event& event, MSG* msg) {
    *msg = MSG{};
    msg->time = event.common.timestamp;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Keys typed into a new window before SDL has seen the focus arrive there carry no
            // window; they belong to the program's one window all the same.
            SdlWindow* w = event.key.windowID ? SdlWindowFromId(event.key.windowID)
                                              : SdlWindowFromHandle(SdlFirstWindow());
            const WPARAM key = SdlVirtualKey(event.key.keysym.sym);
            if (!w || !key) return false;
            // Alt combinations and F10 are system keys, as on Windows.
            const bool system = (event.key.keysym.mod & KMOD_ALT) || key == VK_F10;
            const bool down = event.type == SDL_KEYDOWN;
            msg->hwnd = SdlHandleOf(w);
            msg->message =
                system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
            msg->wParam = key;
            msg->lParam = KeyParam(event.key);
            return true;
        }
        case SDL_WINDOWEVENT: {
            SdlWindow* w = SdlWindowFromId(event.window.windowID);
            if (!w) return false;
            msg->hwnd = SdlHandleOf(w);
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    w->minimised = true;
                    msg->message = WM_ACTIVATE;
                    msg->wParam = MAKEWPARAM(WA_INACTIVE, TRUE);
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    w->minimised = false;
                    msg->message = WM_ACTIVATE;
                    msg->wParam = WA_ACTIVE;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    msg->message = WM_ACTIVATE;
                    msg->wParam =
                        MAKEWPARAM(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? WA_ACTIVE
                                                                                      : WA_INACTIVE,
                                   w->minimised);
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    msg->message = WM_SIZE;
                    msg->wParam = SIZE_RESTORED;
                    msg->lParam = MAKELPARAM(event.window.data1, event.window.data2);
                    return true;
                case SDL_WINDOWEVENT_CLOSE:
                    msg->message = WM_CLOSE;
                    return true;
            }
            return false;
        }
        case SDL_QUIT:  // a termination signal: ask the window to close, as a user would
            msg->hwnd = SdlFirstWindow();
            msg->message = WM_CLOSE;
            return msg->hwnd != nullptr;
    }
    return false;
}
}  // namespace

BOOL WINAPI PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (Translate(event, msg)) return TRUE;
    if (s_quitPosted) {  // like Windows: only once nothing else is waiting
        s_quitPosted = false;
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(s_quitCode);
        return TRUE;
    }
    return FALSE;
}

// Character messages are never used, so there is nothing to translate.
BOOL WINAPI TranslateMessage(const MSG*) { return FALSE; }

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    return SdlSend(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// SDL has no default processing of its own to offer: every message the program passes on is
// one it does not need handled.
LRESULT WINAPI DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

void WINAPI PostQuitMessage(int exitCode) {
    s_quitPosted = true;
    s_quitCode = exitCode;
}
