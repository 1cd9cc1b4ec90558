// The page asks the program for its picture in words and numbers (KinoraDescription(0) English,
// 1 Chinese) and reads the text with UTF8ToString.
#include <emscripten.h>

#include "app/built_in_variant.h"
#include "chart/chart_description.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* KinoraDescription(int language) {
    // Kept: the page may read the text at any time after.
    static ChartDescription description;
    DescribeChart(BuiltInVariant,
                  language == 1 ? DescriptionLanguage::Chinese : DescriptionLanguage::English,
                  description);
    return description.text;
}
