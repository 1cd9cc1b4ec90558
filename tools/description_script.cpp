// Writes the program's picture in words and numbers, English then Chinese, as the script the
// page loads with the first window (<program>.description.js): the same code and figures as the
// native program's --describe, made when the site is built, so that the page's module carries
// none of it.
//   <program>-description <program>.description.js
#include <cstdio>

#include "app/built_in_variant.h"
#include "chart/chart_description.h"

namespace {
// A JavaScript string: the description's tabs and line ends escaped, its UTF-8 as it is.
bool WriteString(std::FILE* file, const ChartDescription& description) {
    if (std::fputc('"', file) == EOF) return false;
    for (int at = 0; at < description.length; ++at) {
        const char c = description.text[at];
        const char* escaped = c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '"' ? "\\\"" :
                              c == '\\' ? "\\\\" : nullptr;
        if (escaped ? std::fputs(escaped, file) == EOF : std::fputc(c, file) == EOF) return false;
    }
    return std::fputc('"', file) != EOF;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCRIPT\n", argv[0]);
        return 2;
    }
    static ChartDescription descriptions[2];
    DescribeChart(BuiltInVariant, DescriptionLanguage::English, descriptions[0]);
    DescribeChart(BuiltInVariant, DescriptionLanguage::Chinese, descriptions[1]);
    std::FILE* file = std::fopen(argv[1], "wb");
    bool written = file && std::fputs("self.KinoraDescription=[", file) != EOF &&
                   WriteString(file, descriptions[0]) && std::fputc(',', file) != EOF &&
                   WriteString(file, descriptions[1]) && std::fputs("];\n", file) != EOF;
    if (file && std::fclose(file) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
