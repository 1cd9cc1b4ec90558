// The hooks for the message queue: the page's events, told as the shared core's host events.
#include <emscripten.h>

#include "platform/web/web_platform.h"

// The page's listeners queue events in Module.kinoraEvents and wake a PeekMessageA that waits.
// The functions a wait needs are made once here, so that a frame's wait makes no promise and no
// function of its own. A frame goes on just after the browser has taken the one before it, in a
// task of its own: the GPU then draws it while the page is idle, and the browser finds it drawn
// when it next takes the canvas, instead of waiting for it then.
EM_JS(void, web_start_queue, (), {
    Module.kinoraEvents = [];
    Module.kinoraListeners = [];  // functions that remove a listener
    Module.kinoraResume = null;
    Module.kinoraFrame = 0;
    Module.kinoraFrameDue = false;
    Module.kinoraWake = function() {
        if (Module.kinoraFrame) cancelAnimationFrame(Module.kinoraFrame);
        Module.kinoraFrame = 0;
        Module.kinoraFrameDue = false;
        var resume = Module.kinoraResume;
        Module.kinoraResume = null;
        if (resume) resume();
    };
    var afterFrame = new MessageChannel();
    afterFrame.port1.onmessage = function() {
        if (Module.kinoraFrameDue) Module.kinoraWake();
    };
    Module.kinoraListeners.push(function() {
        afterFrame.port1.onmessage = null;
        afterFrame.port1.close();
    });
    Module.kinoraFrameCame = function() {
        Module.kinoraFrame = 0;
        Module.kinoraFrameDue = true;
        afterFrame.port2.postMessage(0);
    };
    Module.kinoraSleep = function(resume) {
        Module.kinoraResume = resume;
        Module.kinoraFrame = requestAnimationFrame(Module.kinoraFrameCame);
    };
});

// Fills the key's code into `code` and the repeat and Alt flags into `flags`. A key's code is a
// name in ASCII ("KeyA", "ArrowLeft"), so its characters are its bytes: the runtime's UTF-8
// encoder, which only this would use, stays out of the program.
EM_JS(int, web_take_event, (char* code, int codeSize, int* flags), {
    var event = Module.kinoraEvents.shift();
    if (!event) return 0;
    var name = event[2] || "";
    for (var i = 0; i < name.length && i < codeSize - 1; ++i) HEAPU8[code + i] = name.charCodeAt(i);
    HEAPU8[code + i] = 0;
    HEAP32[flags >> 2] = event[1];
    return event[0];
});

// The one yield of a frame: the browser presents the canvas and runs the page's events, and the
// program goes on at the next animation frame, or at once when an event arrives (a hidden page
// has no animation frames; its events still come). The program's stack is put aside and taken
// up again by Asyncify (the import is named in its list at link time).
EM_JS(void, web_wait_for_frame, (), { Asyncify.handleSleep(Module.kinoraSleep); });

namespace {
// Tells the page's next event to the shared core; false when the page has none.
bool TakePageEvent() {
    char code[32];
    int flags = 0;
    const int kind = web_take_event(code, sizeof code, &flags);
    if (kind == WebNoEvent) return false;
    CoreWindow* w = CoreFirstWindow();
    if (!w) return true;  // nothing to tell without a window
    switch (kind) {
        case WebKeyDown:
        case WebKeyUp:
            if (const WPARAM key = WebVirtualKey(code))
                CoreHostKey(w, key, kind == WebKeyDown, (flags & 1) != 0, (flags & 2) != 0);
            break;
        case WebPageHidden:
            CoreHostMinimised(w);
            break;
        case WebPageShown:
            CoreHostRestored(w);
            break;
    }
    return true;
}
}  // namespace

EM_JS(void, web_stop_listening, (), {
    Module.kinoraListeners.forEach(function(remove) { remove(); });
    Module.kinoraListeners = [];
    Module.kinoraEvents = [];
});

void WebStartMessageQueue() { web_start_queue(); }

void WebStopListening() { web_stop_listening(); }

bool LayerTakeHostEvent() { return TakePageEvent(); }

// When nothing is waiting, the core's PeekMessageA yields to the browser once before it says so,
// which gives the main loop one pass per animation frame.
bool LayerWaitForHost() {
    web_wait_for_frame();
    return true;
}

// The page's own clock: the C++ library's would bring in the C library's clock and its glue.
DWORD LayerMilliseconds() { return static_cast<DWORD>(emscripten_get_now()); }
