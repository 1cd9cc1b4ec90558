#pragma once

#include <string>

// Text in this layer's ANSI code page, 936 (GBK), as UTF-8; false when it is not GBK.
bool GbkToUtf8(const char* gbk, std::string* utf8);

// The same for showing: bytes that are not GBK are passed on unchanged rather than lost.
std::string SdlGbkToUtf8(const char* text);
