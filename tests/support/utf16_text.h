#pragma once

#include <string>

// The UTF-8 form of UTF-16 text, to compare what a wide box shows with the texts of the
// programs' table; "<not UTF-16>" when it is not.
std::string Utf16ToUtf8(const std::u16string& text);
