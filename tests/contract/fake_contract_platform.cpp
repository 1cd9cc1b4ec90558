// The contract's platform hooks for the scripted double: a display is its desktop mode and the
// only mode it offers, and the user acts through the double's own scripting; its keys carry the
// lParam of the shared rules, as a layer's do.
#include <climits>

#include "platform/core/rules.h"
#include "tests/contract/contract_platform.h"
#include "tests/doubles/fake_win32.h"

namespace {
FakeDisplayMode s_display;
}  // namespace

bool OpenContractDisplay(int width, int height) {
    s_display = {DWORD(width), DWORD(height), 32};
    return true;
}

void CloseContractDisplay() {}

bool ContractDisplayOffersModes() { return true; }

bool ContractHostTellsAtOnce() { return true; }

void ResetContractPlatform() {
    ResetFakeWin32();
    g_fake.desktopMode = g_fake.currentMode = s_display;
    g_fake.offeredModes = {s_display};
    g_fake.peekLimit = INT_MAX;  // the suite's own loops wait by the clock
}

void UserMinimises(HWND window) { ShowWindow(window, SW_MINIMIZE); }
void UserRestores(HWND window) { ShowWindow(window, SW_RESTORE); }

// As Windows does, the window is told it is inactive, and whether it is minimised.
void UserFocusesElsewhere(HWND) {
    const FakeWindow* window = LiveWindow();
    PostToChartWindow(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, window && window->shown.minimised));
}

void UserPressesKey(HWND, WPARAM virtualKey) {
    PostToChartWindow(CoreKeyMessage(virtualKey, true, false), virtualKey,
                      CoreKeyParam(virtualKey, true, false));
}

void UserReleasesKey(HWND, WPARAM virtualKey) {
    PostToChartWindow(CoreKeyMessage(virtualKey, false, false), virtualKey,
                      CoreKeyParam(virtualKey, false, false));
}
