// Feeds arbitrary message streams, interleaved with idle passes, failures of any platform call
// and answers to any box, through the window procedure and the main loop of kinora over the
// scripted Win32 double, and checks what must hold whatever happened.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/doubles/fake_win32.h"
#include "window/input_state.h"
#include "window/window_texts.h"

// The chart is drawn into a GL that does nothing (the null GL double), which follows no
// context: the invariants are about the window system, and recording millions of calls would
// only slow the search down.

namespace {
const char* const Calls[] = {
    "GetModuleHandleA",       "LoadIconA",          "LoadCursorA",     "RegisterClassA",
    "UnregisterClassA",       "AdjustWindowRectEx", "CreateWindowExA", "DestroyWindow",
    "SetForegroundWindow",    "SetFocus",           "GetDC",           "ReleaseDC",
    "ChangeDisplaySettingsA", "ChoosePixelFormat",  "SetPixelFormat",  "SwapBuffers",
    "wglCreateContext",       "wglMakeCurrent",     "wglDeleteContext"};

const UINT Messages[] = {WM_KEYDOWN, WM_KEYUP,      WM_SYSKEYDOWN, WM_SYSKEYUP, WM_ACTIVATE,
                         WM_SIZE,    WM_SYSCOMMAND, WM_CLOSE,      WM_DESTROY,  0x000F};

const int Answers[] = {IDYES, IDNO, IDOK, 0};

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// A failed release leaves its resource alive, as on Windows; nothing else may.
bool ReleaseFailed() {
    for (const FakeCall& call : g_fake.failedCalls) {
        const std::string& n = call.name;
        if (n == "wglDeleteContext" || n == "ReleaseDC" || n == "DestroyWindow" ||
            n == "UnregisterClassA")
            return true;
        if (n == "ChangeDisplaySettingsA" && call.args[0] == 0) return true;
        if (n == "wglMakeCurrent" && call.args[1] == 0) return true;
    }
    return false;
}

bool DeclinedFallback() {
    for (const FakeBox& box : g_fake.boxes)
        if (box.text == ClosingNotice) return true;
    return false;
}

void PostStep(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: {  // a burst of messages
            for (int n = in.ConsumeIntegralInRange<int>(1, 4); n > 0 && in.remaining_bytes(); --n) {
                const UINT message = in.ConsumeBool() ? in.PickValueInArray(Messages)
                                                      : in.ConsumeIntegral<uint16_t>();
                if (message == WM_QUIT) continue;  // only the program itself posts that
                const WPARAM wParam =
                    in.ConsumeBool() ? in.ConsumeIntegral<uint8_t>() : in.ConsumeIntegral<WPARAM>();
                PostToChartWindow(message, wParam, in.ConsumeIntegral<LPARAM>());
            }
            break;
        }
        case 1:
            MinimiseChartWindow();
            break;
        case 2:
            RestoreChartWindow();
            break;
        default:
            break;  // an idle pass with nothing new
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    ResetFakeWin32();
    g_fake.peekLimit = 50000;
    const int modes = in.ConsumeIntegralInRange<int>(0, 3);
    if (modes & 1) g_fake.offeredModes.push_back({640, 480, 32});
    if (modes & 2) g_fake.offeredModes.push_back({640, 480, 16});
    for (int n = in.ConsumeIntegralInRange<int>(0, 6); n > 0; --n)
        g_fake.boxAnswers.push_back(in.PickValueInArray(Answers));
    for (int n = in.ConsumeIntegralInRange<int>(0, 3); n > 0; --n)
        FailCall(in.PickValueInArray(Calls), in.ConsumeIntegralInRange<int>(1, 6));

    // Each idle pass takes the next step of the stream; once it runs dry the user closes the
    // window, again and again until the program has ended.
    g_fake.onIdle = [&in](int) {
        if (in.remaining_bytes())
            PostStep(in);
        else
            PostToChartWindow(WM_CLOSE);
    };

    const int exitCode = WinMain(nullptr, nullptr, nullptr, 0);

    if (g_fake.runaway) Broken("the program did not end");
    if (exitCode != 0 && exitCode != 1) Broken("exit code other than 0 or 1");
    if (!ReleaseFailed()) {
        std::vector<std::string> left = WhatIsLeft();
        // A declined fallback ends the program with its class registered, as on Windows.
        if (DeclinedFallback())
            left.erase(std::remove(left.begin(), left.end(), "the window class"), left.end());
        if (!left.empty()) Broken((left[0] + " is left").c_str());
    }
    return 0;
}
