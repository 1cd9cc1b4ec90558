/*
 * Updates the window's state before sending WM_ACTIVATE and WM_SIZE, so a window procedure that
 * reads it meanwhile finds the new one.
 */
#include "platform/core/rules.h"

BOOL CoreShowWindow(HWND window, CoreShowState* state, int command, bool hostHidden,
                    int clientWidth, int clientHeight,
                    LRESULT (*send)(HWND, UINT, WPARAM, LPARAM)) {
    // Taken before the overwrite below: a first show returns FALSE, a second TRUE.
    const bool wasVisible = state->visible;
    state->visible = true;
    state->minimised = command == SW_MINIMIZE || hostHidden;
    if (state->minimised) {
        send(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, TRUE), 0);
        send(window, WM_SIZE, SIZE_MINIMIZED, 0);
    } else {
        send(window, WM_ACTIVATE, WA_ACTIVE, 0);
        send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
    }
    return wasVisible ? TRUE : FALSE;
}
