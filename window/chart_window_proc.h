/*
 * Turns window messages into key, activity and viewport updates.
 */
#pragma once

#include "platform/win32.h"

/* Returns 0 for messages it consumes. */
LRESULT CALLBACK ChartWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
