// The native programs' command line: what a Linux user asks of a program before running it.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/built_in_variant.h"
#include "chart/chart_description.h"
#include "platform/sdl/sdl_platform.h"

namespace {
// Also the status for a stray argument without a dash. PrintHelp states the same 2 in its text, so
// the two change together.
const int UnknownOption = 2;

void PrintHelp() {
    std::printf(
        "Usage: %s [--help | --version | --describe]\n"
        "Draws with OpenGL the Maxwell-Boltzmann distribution of the\n"
        "%s.\n"
        "At start it asks, in Chinese, whether to run full screen (640 x 480); No opens a\n"
        "640 x 480 window.\n"
        "\n"
        "Keys:\n"
        "  F1       switch between full screen and a window\n"
        "  ESC      end the program, as closing its window does\n"
        "\n"
        "Options:\n"
        "  --help      show this help and exit\n"
        "  --version   show the version and exit\n"
        "  --describe  print the curves' speeds and peak densities and the axes' ranges as\n"
        "              text (in Chinese under a zh locale, else in English) and exit\n"
        "\n"
        "Exit status:\n"
        "  0  ended with ESC, by closing the window or by a termination signal\n"
        "  1  no display could be opened or the display was lost, the window or its OpenGL\n"
        "     context could not be made, or the offer to run in a window was declined\n"
        "  2  an unknown option or an argument was given\n",
        KINORA_PROGRAM_NAME, KINORA_PROGRAM_DESCRIPTION);
}
// In the language the locale's messages are in, as the C library resolves LC_ALL, LC_MESSAGES
// and LANG; always UTF-8. A failed write (a full disk) is an error.
int PrintDescription() {
    // Only the message category is taken from the environment. setlocale returns null where the
    // named locale is not installed, and the text is then English.
    const char* messages = std::setlocale(LC_MESSAGES, "");
    // The first two letters decide: zh_CN.UTF-8 and zh_TW both give Chinese, C and en_US give
    // English.
    const bool chinese = messages && std::strncmp(messages, "zh", 2) == 0;
    const std::string text = DescribeChart(
        BuiltInVariant, chinese ? DescriptionLanguage::Chinese : DescriptionLanguage::English);
    // A short text can sit whole in stdout's buffer, so fwrite alone would report success on a
    // full disk; the flush forces the write here, while errno can still tell why it failed.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%s: cannot write the description: %s\n", KINORA_PROGRAM_NAME,
                     std::strerror(errno));
        return 1;
    }
    return 0;
}
}  // namespace

// Returns CommandLineRuns when the program is to go on, otherwise an exit status, which main
// returns before it looks for a display, so the options work without one. Arguments after the
// first are not looked at.
int SdlCommandLine(int argc, char** argv) {
    // The first argument decides, as a person reads the line.
    if (argc < 2) return CommandLineRuns;
    const char* argument = argv[1];
    if (std::strcmp(argument, "--help") == 0) {
        PrintHelp();
        return 0;
    }
    if (std::strcmp(argument, "--version") == 0) {
        std::printf("%s %s\n", KINORA_PROGRAM_NAME, KINORA_VERSION);
        return 0;
    }
    if (std::strcmp(argument, "--describe") == 0) return PrintDescription();
    // The dash changes only the wording: -x is reported as an unknown option, file.txt or an empty
    // string as an argument.
    if (argument[0] == '-')
        std::fprintf(stderr, "%s: unknown option \"%s\"; see %s --help\n", KINORA_PROGRAM_NAME,
                     argument, KINORA_PROGRAM_NAME);
    else
        std::fprintf(stderr, "%s: takes no arguments, but was given \"%s\"; see %s --help\n",
                     KINORA_PROGRAM_NAME, argument, KINORA_PROGRAM_NAME);
    return UnknownOption;
}
