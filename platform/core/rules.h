#pragma once

// Windows rules that no host changes, written once: the shared core of the SDL2 and web layers
// (layer.h) answers its calls by them, and the scripted double of the tests follows them too.
// Nothing here keeps state or reaches a host.
#include "platform/win32.h"

// Key messages. WM_SYSKEYDOWN and WM_SYSKEYUP for Alt combinations and F10, WM_KEYDOWN and
// WM_KEYUP for the rest.
UINT CoreKeyMessage(WPARAM virtualKey, bool down, bool altHeld);
// Their lParam: a repeat count of 1 (bits 0-15), the key's scan code (bits 16-23, and bit 24 for
// the extended keys), bit 30 when the key was down before (a repeat, and every release) and
// bit 31 when it is being released.
LPARAM CoreKeyParam(WPARAM virtualKey, bool down, bool repeat);
// The scan code of a key of a US keyboard (set 1), or 0 for keys the layers do not map.
int CoreScanCode(WPARAM virtualKey);

// ShowWindow's state of a window and what it sends. A window is visible (WS_VISIBLE) from its
// first show on, minimised or not.
struct CoreShowState {
    bool visible;
    bool minimised;
};
// Minimised by SW_MINIMIZE, or by any show while the host shows no window (`hostHidden`); sends
// WM_ACTIVATE, then WM_SIZE with the client size packed by MAKELPARAM (nothing when minimised),
// before it returns whether the window was visible before.
BOOL CoreShowWindow(HWND window, CoreShowState* state, int command, bool hostHidden,
                    int clientWidth, int clientHeight, LRESULT (*send)(HWND, UINT, WPARAM, LPARAM));

// Pixel formats. The hosts have one format for a window: RGBA, double-buffered, with a depth
// buffer of at least 16 bits. As on Windows, a request gets the nearest format whatever depth it
// names (a request for 32 depth bits gets 24): only a request that is not RGBA or not for OpenGL
// gets none. The format's number, or 0.
const int CoreWindowPixelFormat = 1;
int CoreChoosePixelFormat(const PIXELFORMATDESCRIPTOR* request);

// Display modes. The mode a DEVMODEA asks for is the fields its dmFields flags; a field it does
// not flag is not read, and keeps the display's current value.
struct CoreDisplayMode {
    DWORD width, height, bits;
};
CoreDisplayMode CoreRequestedMode(const DEVMODEA& request, const CoreDisplayMode& current);

// Code pages. The hosts without Windows have one ANSI code page, 936 (GBK): MultiByteToWideChar
// converts from it by Windows' rules (utf16.h) and fails for any other, as for a code page that is
// not installed.
const UINT CoreAnsiCodePage = 936;
int CoreMultiByteToWideChar(UINT codePage, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                            int wideLength);
