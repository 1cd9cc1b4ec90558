#pragma once

// The texts of the implementations of the Win32 subset on hosts without Windows, whose ANSI code
// page is 936 (GBK), in UTF-16 and UTF-8: both layers' MultiByteToWideChar (through the shared
// core's code page), the SDL layer's boxes and the test double convert with these, so all of them
// behave alike. utf16.cpp converts with the C library's iconv; on the page Cp936ToUtf16 is the
// browser's decoder (platform/web/code_page.cpp), and the UTF-8 ones are not needed.
#include <string>

#include "platform/win32.h"

// GBK bytes (code page 936) to UTF-16 by MultiByteToWideChar's rules: a length of -1 takes the
// bytes up to and including their terminator; a wide length of 0 asks for the count needed;
// 0 on failure.
int Cp936ToUtf16(LPCSTR bytes, int byteLength, LPWSTR wide, int wideLength);

// UTF-16 text, up to its terminator, as UTF-8.
std::string Utf16ToUtf8(LPCWSTR wide);

// GBK text up to its terminator as UTF-8; false when it is not GBK.
bool GbkToUtf8(const char* gbk, std::string* utf8);
