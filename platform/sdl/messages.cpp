// The hooks for the message queue: SDL's events, told as the shared core's host events.
#include <chrono>

#include "platform/sdl/sdl_platform.h"

namespace {
CoreWindow* WindowOfId(Uint32 id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    return window ? CoreWindowOfHost(reinterpret_cast<intptr_t>(window)) : nullptr;
}

void Tell(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Keys typed into a new window before SDL has seen the focus arrive there carry no
            // window; they belong to the program's one window all the same.
            CoreWindow* w = event.key.windowID ? WindowOfId(event.key.windowID) : CoreFirstWindow();
            const WPARAM key = SdlVirtualKey(event.key.keysym.sym);
            if (w && key)
                CoreHostKey(w, key, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                            (event.key.keysym.mod & KMOD_ALT) != 0);
            return;
        }
        case SDL_WINDOWEVENT: {
            CoreWindow* w = WindowOfId(event.window.windowID);
            if (!w) return;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    CoreHostMinimised(w);
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                    CoreHostRestored(w);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    CoreHostFocus(w, event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    CoreHostResized(w, event.window.data1, event.window.data2);
                    return;
                case SDL_WINDOWEVENT_CLOSE:
                    CoreHostCloses(w);
                    return;
            }
            return;
        }
        case SDL_QUIT:  // a request to end: ask the window to close, as a user would
            if (CoreWindow* w = CoreFirstWindow()) {
                SdlEndIfWaylandDisplayLost(SdlWindowOf(w));  // SDL tells a lost compositor so too
                CoreHostCloses(w);
            }
            return;
    }
}
}  // namespace

bool LayerTakeHostEvent() {
    SDL_Event event;
    // A termination signal is SDL's quit, told once.
    if (SdlTakeEndRequest()) {
        event.type = SDL_QUIT;
        Tell(event);
        return true;
    }
    if (!SDL_PollEvent(&event)) return false;
    Tell(event);
    return true;
}

// SDL's events are polled: the main loop goes on without waiting.
bool LayerWaitForHost() { return false; }

DWORD LayerMilliseconds() {
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
}
