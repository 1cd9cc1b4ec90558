#include "window/chart_window_proc.h"

#include "chart/renderer.h"
#include "window/input_state.h"

bool g_keyDown[KeyCount] = {};
bool g_isActive = true;

LRESULT CALLBACK ChartWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            // Only minimising stops the drawing; losing the focus does not.
            g_isActive = HIWORD(wParam) == 0;
            return 0;
        case WM_SYSCOMMAND:
            // The system uses the four low bits; the command is in the rest.
            if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER)
                return 0;
            break;
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Virtual-key codes are below 256; anything else is not a key of the table.
            if (wParam < static_cast<WPARAM>(KeyCount)) g_keyDown[wParam] = message == WM_KEYDOWN;
            return 0;
        case WM_SIZE:
            ResizeViewport(LOWORD(lParam), HIWORD(lParam));
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
