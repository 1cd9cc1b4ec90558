// The contract's platform hooks for the web layer, in headless Chromium driven by
// tests/e2e_web/contract_test.js: the user's hand is the driver's (a key pressed on the page, the
// page hidden behind another tab and brought back), reached through functions the driver puts on
// the page. A page has no display modes to offer: the browser grants full screen or refuses it.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/web/web_platform.h"
#include "tests/contract/contract_platform.h"

EM_ASYNC_JS(void, web_contract_user, (const char* action),
            { await window.kinoraContractUser(UTF8ToString(action)); });

// The page learns the suite's result, which the console's report alone would leave it to guess.
EM_JS(void, web_contract_ended, (int exitCode), { window.kinoraContractExit = exitCode; });

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int exitCode = RUN_ALL_TESTS();
    web_contract_ended(exitCode);
    return exitCode;
}

bool OpenContractDisplay(int, int) {
    WebStartMessageQueue();
    WebListenToKeys();
    WebListenToVisibility();
    return true;
}

void CloseContractDisplay() { WebStopListening(); }

bool ContractDisplayOffersModes() { return false; }

// The page's events come when the browser runs them.
bool ContractHostTellsAtOnce() { return false; }

void ResetContractPlatform() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void UserMinimises(HWND) { web_contract_user("minimise"); }
void UserRestores(HWND) { web_contract_user("restore"); }

// The layer tells the program nothing of the page's focus (its keys are the page's, wherever the
// focus is on it), so a focus taken elsewhere reaches no window: there is nothing to send.
void UserFocusesElsewhere(HWND) {}

namespace {
// The key's KeyboardEvent.code, which the driver presses.
std::string KeyName(WPARAM virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return "Key" + std::string(1, char(virtualKey));
    if (virtualKey >= '0' && virtualKey <= '9') return "Digit" + std::string(1, char(virtualKey));
    if (virtualKey >= VK_F1 && virtualKey <= VK_F1 + 11)
        return "F" + std::to_string(virtualKey - VK_F1 + 1);
    switch (virtualKey) {
        case VK_ESCAPE:
            return "Escape";
        case VK_LEFT:
            return "ArrowLeft";
        case VK_UP:
            return "ArrowUp";
        case VK_RIGHT:
            return "ArrowRight";
        case VK_DOWN:
            return "ArrowDown";
    }
    return "";
}
}  // namespace

void UserPressesKey(HWND, WPARAM virtualKey) {
    web_contract_user(("press " + KeyName(virtualKey)).c_str());
}

void UserReleasesKey(HWND, WPARAM virtualKey) {
    web_contract_user(("release " + KeyName(virtualKey)).c_str());
}
