#pragma once

#include "platform/win32.h"

extern HINSTANCE g_instance;
extern HWND g_window;
extern HDC g_deviceContext;
extern HGLRC g_renderContext;
extern bool g_isFullScreen;

// Builds the window with a current rendering context; false once the failure is reported.
bool OpenChartWindow(const char* title, int width, int height, int colorBits, bool fullScreen);
// Releases whatever exists, reporting each failed release and carrying on.
void CloseChartWindow();
