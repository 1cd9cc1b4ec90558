#pragma once

// State shared by the files of the web implementation of the Win32 subset. The window is a
// canvas on the page; the page's events become the window's messages.
#include "platform/win32.h"

// A window handle points at one of these; its device context is the window itself (CS_OWNDC).
struct WebWindow {
    int canvas;  // the page's id for the window's canvas
    WNDPROC proc;
    int width, height;  // client size: the canvas's drawing buffer
    bool shown;
    bool minimised;
};

WebWindow* WebWindowFromHandle(HWND window);
HWND WebHandleOf(WebWindow* window);
HWND WebFirstWindow();  // null when there is none
LRESULT WebSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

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
