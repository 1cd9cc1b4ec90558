#pragma once

// The web layer of the Win32 subset, for the programs on a web page (Emscripten), over the shared
// core's rules (platform/core/layer.h). One line each; the reasons are beside the code named.
// It implements:
// - the core's hooks: a window is a canvas in the page's screen (windows.cpp)
// - messages: the canvas's keys and the page's visibility (messages.cpp, visibility.cpp)
// - GL contexts: WebGL 1 under the layer's own GL 1.1 subset (gl_context.cpp, gl_subset.cpp)
// - boxes: in-page dialogs (message_box.cpp; GBK through code_page.cpp)
// - a display mode: the browser's full screen (display_mode.cpp)
// It lacks:
// - display modes of a size: the display's own, the canvas scaled up to it (display_mode.cpp)
// - a minimise of its own: a hidden canvas; the user's is the page hidden (windows.cpp)
// - a close button on the window's frame (windows.cpp)
#include "platform/core/layer.h"
#include "platform/win32.h"

// The page's id for the canvas of a window.
int WebCanvasOf(const CoreWindow* window);

// Virtual-key code of a KeyboardEvent.code, or 0 for keys the program has no name for.
WPARAM WebVirtualKey(const char* code);

// What the page's listeners queue for PeekMessageA; the numbers are shared with their scripts.
enum WebEventKind {
    WebNoEvent = 0,
    WebKeyDown = 1,     // with the key's code and whether it repeats
    WebKeyUp = 2,       // with the key's code
    WebPageHidden = 3,  // the tab went to the background or the window was minimised
    WebPageShown = 4,   // and came back
};

// The page's events, from before WinMain runs until it has returned; stopping removes every
// listener, so nothing of the program stays behind on the page.
void WebStartMessageQueue();
void WebListenToKeys();
void WebListenToVisibility();
void WebStopListening();
bool WebPageHiddenNow();  // a window shown now starts minimised

// WebGL contexts, by the GL behind the program's calls: a context of the window's canvas, not
// yet current; 0 when the browser gives none. Making 0 current releases the current one.
int WebCreateGlContext(int canvas);
bool WebMakeGlContextCurrent(int context);
bool WebDeleteGlContext(int context);
// Hands the current context's frame to WebGL, unless its canvas shows that frame already.
void WebPresentFrame();
