#pragma once

// State shared by the files of the SDL2 implementation of the Win32 subset.
#include <SDL.h>

#include <string>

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

// The SDL message box kind (error, warning, information) of a box's MB_ICON... flags.
Uint32 SdlMessageBoxKind(UINT type);

// Shows a box whose caption and text are UTF-8, with MB_YESNO or MB_OK buttons, as the desktop's
// dialog, or as SDL's box where GTK cannot open the display; returns IDYES, IDNO or IDOK. A box
// that cannot be shown writes its words to stderr and answers as a person who did not agree
// would: IDNO, or IDOK.
int SdlMessageBox(const char* utf8Text, const char* utf8Caption, UINT type);

// A picture compiled into the program: 8-bit RGBA, rows from the top.
struct SdlIconImage {
    int width;
    int height;
    const unsigned char* rgba;
};
// Each program's own icon, generated from app/icons when it is built.
extern const SdlIconImage ProgramIcon;
// Every window created from now on shows this icon.
void SdlUseProgramIcon(const SdlIconImage& icon);
const SdlIconImage* SdlProgramIcon();  // null before SdlUseProgramIcon
void SdlShowProgramIcon(SDL_Window* window);

// Virtual-key code of an SDL key, or 0 for keys the program has no name for.
WPARAM SdlVirtualKey(SDL_Keycode key);
