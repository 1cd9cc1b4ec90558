#pragma once

// What the Win32 contract suite needs of the implementation it runs against, beyond the Win32
// calls themselves: a display, and the user's hand on the keyboard and the window manager.
#include "platform/win32.h"

// Brings up a display of that size (its one mode) for the whole run; false when none comes up.
bool OpenContractDisplay(int width, int height);
void CloseContractDisplay();
// Whether the display has modes of its own: a page has none, the browser grants full screen or
// refuses it whatever the mode asked.
bool ContractDisplayOffersModes();
// Whether the implementation has told all it will once PeekMessageA finds nothing, and finds
// nothing again until it is given more (the double, the null layer): waiting for it longer only
// repeats the same answer.
bool ContractHostTellsAtOnce();
// Starts a test from a clean state of the implementation, the display left as it is.
void ResetContractPlatform();

// The user minimises or restores the window (the window manager's doing, not the program's).
void UserMinimises(HWND window);
void UserRestores(HWND window);
// The user moves the keyboard's focus away from the window, to another program.
void UserFocusesElsewhere(HWND window);
// The user presses a key while the window has the keyboard, and releases it: Escape, F1 to F12, a
// letter, a digit or an arrow.
void UserPressesKey(HWND window, WPARAM virtualKey);
void UserReleasesKey(HWND window, WPARAM virtualKey);
