#pragma once

#include <string>

// The UTF-8 form of GBK text, as a reader in code page 936 sees it; "<not GBK>" when it is not.
std::string GbkToUtf8(const char* gbk);
