// The page asks the program for its picture in words and numbers (KinoraDescription(0) English,
// 1 Chinese) and reads the text with UTF8ToString.
#include <emscripten.h>

#include <string>

#include "app/built_in_variant.h"
#include "chart/chart_description.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* KinoraDescription(int language) {
    // Made at the first call and kept: the page may read the pointer at any time after.
    static const std::string English = DescribeChart(BuiltInVariant, DescriptionLanguage::English);
    static const std::string Chinese = DescribeChart(BuiltInVariant, DescriptionLanguage::Chinese);
    return (language == 1 ? Chinese : English).c_str();
}
