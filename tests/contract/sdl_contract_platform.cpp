// The contract's platform hooks for the SDL2 layer: a private Xvfb of the display's size, whose
// one mode is that size; without a window manager, minimising is unmapping the window.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/sdl/sdl_platform.h"
#include "tests/contract/contract_platform.h"
#include "tests/e2e_linux/x_session.h"

namespace {
XSession s_session;

Window XWindowOf(HWND window) {
    SDL_Window* w = SdlWindowOf(window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}
}  // namespace

bool OpenContractDisplay(int width, int height) {
    if (!StartXSession(s_session, width, height)) return false;
    setenv("DISPLAY", s_session.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

void CloseContractDisplay() {
    SDL_Quit();
    StopXSession(s_session);
}

bool ContractDisplayOffersModes() { return true; }

// The X server and SDL deliver in their own time.
bool ContractHostTellsAtOnce() { return false; }

void ResetContractPlatform() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// Taking the focus to the root window, as clicking another program does.
void UserFocusesElsewhere(HWND) {
    FocusElsewhere(s_session);
    for (int pass = 0; pass < 30; ++pass) {  // SDL reports a lost focus only after a while
        SDL_PumpEvents();
        SDL_Delay(10);
    }
}

void UserMinimises(HWND window) {
    XUnmapWindow(s_session.connection, XWindowOf(window));
    XFlush(s_session.connection);
}

void UserRestores(HWND window) {
    XMapWindow(s_session.connection, XWindowOf(window));
    XFlush(s_session.connection);
}

namespace {
SDL_Keycode SdlKeyOf(WPARAM virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return SDLK_a + SDL_Keycode(virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9') return SDLK_0 + SDL_Keycode(virtualKey - '0');
    if (virtualKey >= VK_F1 && virtualKey <= VK_F1 + 11)
        return SDLK_F1 + SDL_Keycode(virtualKey - VK_F1);
    switch (virtualKey) {
        case VK_ESCAPE:
            return SDLK_ESCAPE;
        case VK_LEFT:
            return SDLK_LEFT;
        case VK_UP:
            return SDLK_UP;
        case VK_RIGHT:
            return SDLK_RIGHT;
        case VK_DOWN:
            return SDLK_DOWN;
    }
    return SDLK_UNKNOWN;
}

void PushKey(HWND window, WPARAM virtualKey, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(SdlWindowOf(window));
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SdlKeyOf(virtualKey);
    SDL_PushEvent(&event);
}
}  // namespace

void UserPressesKey(HWND window, WPARAM virtualKey) { PushKey(window, virtualKey, true); }
void UserReleasesKey(HWND window, WPARAM virtualKey) { PushKey(window, virtualKey, false); }
