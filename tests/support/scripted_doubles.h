#pragma once

// What the tests over the scripted doubles share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/doubles/fake_win32.h"
#include "tests/doubles/recording_gl.h"

// The display modes a full-screen chart asks for: first 32 bits, 16 after a toggle.
inline const FakeDisplayMode Mode32 = {640, 480, 32};
inline const FakeDisplayMode Mode16 = {640, 480, 16};

// A clean scripted Win32 double and an empty GL journal, the recording GL following the
// double's current context.
inline void ResetScriptedDoubles() {
    g_fakeGlContextHook = SetRecordingGlContext;
    ResetFakeWin32();
    g_glJournal.clear();
}

// Nothing left: no window, DC, context (current or not) or class, the display mode restored,
// the cursor shown.
inline void ExpectNothingLeft() { EXPECT_EQ(WhatIsLeft(), std::vector<std::string>{}); }
