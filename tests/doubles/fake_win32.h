#pragma once

// A scripted Win32 subset that links in place of the platform: it journals every call, can
// fail any call on its Nth use, answers message boxes from a script, delivers scripted
// messages, runs hooks after each presented frame and each empty queue, and counts what is
// alive. Window calls that send messages on Windows call the window procedure here too. Where a
// Windows rule keeps no state (ShowWindow's messages and result, the pixel format, the mode a
// DEVMODEA asks for, the code page) it follows the layers' own, platform/core/rules.h.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/rules.h"
#include "platform/win32.h"

struct FakeCall {
    std::string name;
    std::vector<intptr_t> args;  // integer and handle arguments in order
    std::string text;            // the first string argument, if any
    std::string caption;         // the second string argument, if any
};

struct FakeBox {
    std::string text;  // an ANSI box's bytes
    std::string caption;
    UINT type;
    HWND owner;
    bool wide = false;  // shown with MessageBoxW: the texts are these
    std::u16string wideText = {};
    std::u16string wideCaption = {};
};

struct FakeDisplayMode {
    DWORD width, height, bits;
    bool operator==(const FakeDisplayMode& o) const {
        return width == o.width && height == o.height && bits == o.bits;
    }
};

struct FakeWindow {
    HWND handle;
    DWORD exStyle, style;
    std::string className, title;
    int x, y, width, height;  // outer frame
    int clientWidth, clientHeight;
    WNDPROC proc;
    CoreShowState shown;
};

struct FakeWin32 {
    std::vector<FakeCall> journal;
    std::vector<FakeBox> boxes;
    std::deque<int>
        boxAnswers;  // taken in order; OK boxes need none, an unscripted question gets IDNO
    int unscriptedBoxes = 0;
    UINT codePage = 936;  // what GetACP says; MultiByteToWideChar knows only 936

    std::map<std::string, std::set<int>> failures;  // name -> which calls (1-based) fail
    std::map<std::string, int> calls;
    std::vector<FakeCall> failedCalls;  // the calls that did fail, as journaled

    std::deque<MSG> queue;  // a null hwnd stands for the chart window of the moment
    bool quitPosted = false;
    int quitCode = 0;

    int frames = 0;      // SwapBuffers calls
    int idlePasses = 0;  // PeekMessageA calls that found nothing
    std::function<void(int frame)> afterSwap;
    std::function<void(int pass)> onIdle;
    int peekLimit = 20000;  // a runaway loop is ended with WM_QUIT(-1) and flagged
    bool runaway = false;

    std::vector<FakeDisplayMode> offeredModes;
    FakeDisplayMode desktopMode = {1024, 768, 32};
    FakeDisplayMode currentMode = {1024, 768, 32};
    std::vector<FakeDisplayMode> modeRequests;

    std::map<HWND, FakeWindow> windows;
    std::vector<FakeWindow> createdWindows;
    std::set<HDC> deviceContexts;
    std::set<HGLRC> renderContexts;
    HGLRC currentContext = nullptr;
    std::map<std::string, WNDCLASSA> classes;
    std::vector<WNDCLASSA> registeredClasses;
    std::vector<PIXELFORMATDESCRIPTOR> pixelFormatRequests;
    int cursorCount = 0;  // shown while 0 or more
    intptr_t nextHandle = 0x1000;
};

extern FakeWin32 g_fake;

// The GL double linked beside the fake, if it follows contexts: told the rendering context that
// is current after each wglMakeCurrent and wglDeleteContext, and 0 on a reset. Null: no one.
extern void (*g_fakeGlContextHook)(intptr_t context);

// Starts a test from a clean process state: the fake and the program's globals.
void ResetFakeWin32();
// Makes the Nth call (1-based) of a function fail.
void FailCall(const std::string& name, int nth = 1);
// Queues a message for the chart window of the moment.
void PostToChartWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Minimises or restores the chart window as the user would, with the messages Windows sends.
void MinimiseChartWindow();
void RestoreChartWindow();
// The window that is alive now, or null.
const FakeWindow* LiveWindow();
// Names of the journal, in order.
std::vector<std::string> JournalNames();
int CountCalls(const std::string& name);
// What a run has left behind, one entry a kind ("a window", "the display mode", ...): empty once
// every window, DC, context and class is released, the display restored and the cursor shown.
std::vector<std::string> WhatIsLeft();
