// The contract's platform hooks for the null layer: the real shared core over a scripted host
// (tests/doubles/null_layer.h) whose display has one mode. The user's hand is the host's events,
// which the core takes when the suite asks for messages, as it takes a real host's.
#include "tests/contract/contract_platform.h"
#include "tests/doubles/null_layer.h"

namespace {
CoreDisplayMode s_display;

void UserActs(NullEventKind kind, HWND window, WPARAM key = 0) {
    NullEvent event = {kind, NullHostWindowOf(window)};
    event.key = key;
    g_nullHost.events.push_back(event);
}
}  // namespace

bool OpenContractDisplay(int width, int height) {
    s_display = {DWORD(width), DWORD(height), 32};
    return true;
}

void CloseContractDisplay() {}

bool ContractDisplayOffersModes() { return true; }

bool ContractHostTellsAtOnce() { return true; }

// What the last test left queued is taken first: the core keeps its queue for the process.
void ResetContractPlatform() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ResetNullHost();
    g_nullHost.desktopMode = g_nullHost.currentMode = s_display;
    g_nullHost.offeredModes = {s_display};
}

void UserMinimises(HWND window) { UserActs(NullEventKind::Minimised, window); }
void UserRestores(HWND window) { UserActs(NullEventKind::Restored, window); }
void UserFocusesElsewhere(HWND window) { UserActs(NullEventKind::FocusLost, window); }
void UserPressesKey(HWND window, WPARAM virtualKey) {
    UserActs(NullEventKind::KeyDown, window, virtualKey);
}
void UserReleasesKey(HWND window, WPARAM virtualKey) {
    UserActs(NullEventKind::KeyUp, window, virtualKey);
}
