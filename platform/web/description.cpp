// The page asks the program for its picture in words and numbers (KinoraDescription(0) English,
// 1 Chinese) and reads the text with UTF8ToString.
#include <emscripten.h>

#include "app/built_in_variant.h"
#include "chart/chart_description.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* KinoraDescription(int language) {
    // One text per language, kept: the page may read either at any time after.
    static ChartDescription descriptions[2];
    const bool chinese = language == 1;
    DescribeChart(BuiltInVariant,
                  chinese ? DescriptionLanguage::Chinese : DescriptionLanguage::English,
                  descriptions[chinese]);
    return descriptions[chinese].text;
}
