// The shared core's message queue when a window is destroyed with messages of its own and of
// another window queued: the destroyed one's go, the other's stay whole and in their order,
// wherever the queue's ring starts and however the two windows' messages are interleaved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/layer.h"
#include "tests/doubles/null_layer.h"

namespace {
struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
};

std::vector<Received> s_received;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    s_received.push_back({window, message, wParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

const char ClassName[] = "Queue";

HWND Create() {
    return CreateWindowExA(0, ClassName, "Queue", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr,
                           nullptr, nullptr, nullptr);
}

// Every message waiting, dispatched; how many there were.
int TakeAll() {
    int taken = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
        ++taken;
    }
    return taken;
}

class CoreMessageQueue : public testing::Test {
protected:
    void SetUp() override {
        ResetNullHost();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = ClassName;
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    void TearDown() override {
        TakeAll();
        UnregisterClassA(ClassName, nullptr);
    }
};

// The orders in which the two windows' messages are queued, one letter a message: the window
// destroyed (d) and the window kept (k). The queue holds eight.
const char* const Orders[] = {"dkdkdkdk", "kddk", "dddk", "kddd", "kkdd", "ddkk", "kdkkdk"};

TEST_F(CoreMessageQueue, TheKeptWindowsMessagesArriveWholeAndInOrder) {
    const int QueueSize = 8;
    for (const char* order : Orders)
        for (int start = 0; start < QueueSize; ++start) {
            const std::string label = std::string(order) + " from " + std::to_string(start);
            const HWND destroyed = Create();
            const HWND kept = Create();
            ASSERT_NE(destroyed, nullptr);
            ASSERT_NE(kept, nullptr);
            CoreWindow* destroyedWindow = CoreWindowOf(destroyed);
            CoreWindow* keptWindow = CoreWindowOf(kept);
            // The ring starts `start` places on: as many messages queued and taken.
            for (int i = 0; i < start; ++i) CoreHostCloses(keptWindow);
            ASSERT_EQ(TakeAll(), start) << label;
            // The kept window's keys each differ, so their order shows; the destroyed window's
            // are closes.
            std::vector<WPARAM> keys;
            for (const char* c = order; *c; ++c)
                if (*c == 'k') {
                    keys.push_back('A' + keys.size());
                    CoreHostKey(keptWindow, keys.back(), true, false, false);
                } else {
                    CoreHostCloses(destroyedWindow);
                }
            ASSERT_TRUE(DestroyWindow(destroyed)) << label;
            s_received.clear();
            TakeAll();
            std::vector<WPARAM> arrived;
            for (const Received& r : s_received) {
                EXPECT_EQ(r.window, kept) << label << ": a message of the destroyed window";
                EXPECT_EQ(r.message, UINT(WM_KEYDOWN)) << label;
                arrived.push_back(r.wParam);
            }
            EXPECT_EQ(arrived, keys) << label;
            ASSERT_TRUE(DestroyWindow(kept)) << label;
            TakeAll();
        }
}
}  // namespace
