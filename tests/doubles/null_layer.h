#pragma once

// The null layer: the hooks of the shared core (platform/core/layer.h) over a scripted host, with
// the GL contexts and message boxes a layer provides beside them, so that the real core runs in
// unit tests and the fuzzer without SDL or a browser. The host has windows, a display with modes
// and a cursor. The user's acts are its events: a test queues them, and the core takes them as it
// takes a real host's. The host's state changes as each event is taken, so what the core is told
// and what the host shows never disagree in time.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/rules.h"
#include "platform/win32.h"

enum class NullEventKind {
    KeyDown,
    KeyUp,
    Minimised,  // the user's minimise
    Restored,
    FocusGained,
    FocusLost,
    Resized,
    Closes,  // the frame's close button
};

struct NullEvent {
    NullEventKind kind;
    intptr_t window;  // the host's window
    WPARAM key = 0;   // a key's virtual-key code
    bool repeat = false;
    bool altHeld = false;
    int width = 0, height = 0;  // a resize's client size
};

struct NullWindow {
    std::string title;
    DWORD style;
    int clientWidth, clientHeight;
    bool shown, minimised, focused;
};

struct NullBox {
    std::string text, caption;  // an ANSI box's bytes
    std::u16string wideText, wideCaption;
    UINT type;
    bool wide;  // shown with MessageBoxW: the texts are the wide ones
};

struct NullHost {
    std::map<intptr_t, NullWindow> windows;  // by the host's own id, while they live
    intptr_t nextWindow = 1;
    bool refusesWindows = false;  // the host gives no window, as for a mode it cannot show
    bool showsNoWindow = false;   // as a page behind another tab: a window shown is minimised

    std::deque<NullEvent> events;  // the user's acts the core has not taken yet
    // The event told to the core last, and whether its window was minimised once it was told.
    NullEvent lastTold = {NullEventKind::Closes, 0};
    bool lastToldMinimised = false;
    // Called when the core waits for the host, which may act then; without it the host is never
    // waited for, as SDL's is not.
    std::function<void(int wait)> onWait;
    int waits = 0;

    bool cursorShown = true;
    CoreDisplayMode desktopMode = {1024, 768, 32};
    CoreDisplayMode currentMode = desktopMode;
    std::vector<CoreDisplayMode> offeredModes;

    std::map<intptr_t, intptr_t> contexts;  // a GL context's window, by the context
    intptr_t nextContext = 1;
    intptr_t currentContext = 0;
    int frames = 0;  // SwapBuffers calls that presented one

    std::vector<std::string> failures;  // the reasons told on the layer's channel, in order

    std::vector<NullBox> boxes;
    std::deque<int> boxAnswers;  // taken in order; then OK, or No to a question
};

extern NullHost g_nullHost;

// A fresh host. The core's own state is the test's to leave clean: no window alive, the queue
// taken, the cursor's count back at 0.
void ResetNullHost();
// The host's window of a window handle; 0 for what is not a live window.
intptr_t NullHostWindowOf(HWND window);
