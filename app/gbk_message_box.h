#pragma once

#include "platform/win32.h"

// A message box with no owner whose caption and text are GBK bytes (code page 936), shown with
// the right characters whatever the system's ANSI code page is.
int GbkMessageBox(LPCSTR text, LPCSTR caption, UINT type);
