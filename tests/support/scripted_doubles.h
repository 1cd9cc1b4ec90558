#pragma once

#include "tests/doubles/fake_win32.h"
#include "tests/doubles/recording_gl.h"

// A clean scripted Win32 double and an empty GL journal, the recording GL following the
// double's current context.
inline void ResetScriptedDoubles() {
    g_fakeGlContextHook = SetRecordingGlContext;
    ResetFakeWin32();
    g_glJournal.clear();
}
