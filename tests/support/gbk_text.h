#pragma once

#include <string>

#include "platform/core/utf16.h"

// The UTF-8 form of GBK text, as a reader in code page 936 sees it; "<not GBK>" when it is not.
inline std::string Utf8FromGbk(const char* gbk) {
    std::string utf8;
    return GbkToUtf8(gbk, &utf8) ? utf8 : "<not GBK>";
}
