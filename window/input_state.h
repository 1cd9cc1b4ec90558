#pragma once

const int KeyCount = 256;

// Written by the window procedure, read by the main loop (which also clears the F1 entry).
extern bool g_keyDown[KeyCount];  // by virtual-key code
extern bool g_isActive;           // false while the window is minimised
