#pragma once

// State shared by the files of the SDL2 implementation of the Win32 subset.
#include <SDL.h>

#include "platform/win32.h"

// A window handle points at one of these; its device context is the window itself (CS_OWNDC).
struct SdlWindow {
    SDL_Window* window;
    WNDPROC proc;
    DWORD style;
    bool minimised;
};

SdlWindow* SdlWindowFromHandle(HWND window);
SdlWindow* SdlWindowFromId(Uint32 id);
HWND SdlHandleOf(SdlWindow* window);
HWND SdlFirstWindow();  // null when there is none
LRESULT SdlSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The display mode that the next full-screen window takes; false when none was asked for.
bool SdlPendingDisplayMode(SDL_DisplayMode* mode);

// Virtual-key code of an SDL key, or 0 for keys the program has no name for.
WPARAM SdlVirtualKey(SDL_Keycode key);
