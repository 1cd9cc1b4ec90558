#pragma once

// The one include for Win32 names. On Windows these are the system's; elsewhere they are the
// subset this program uses, declared here from what the program expects of each.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include "platform/win32_subset.h"
#endif
