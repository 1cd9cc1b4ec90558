// The native programs' command line, as a person types it in a terminal, with or without a
// display to show anything on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_description.h"
#include "tests/e2e_linux/x_session.h"
#include "tests/support/described.h"
#include "tests/support/programs.h"

extern char** environ;

namespace {
std::string PathOf(const char* program) { return std::string(KINORA_PROGRAM_DIR "/") + program; }

// The project's own word on a program, read from the build's list: its version and what each
// program shows.
std::string ProjectFile() {
    std::ifstream file(KINORA_SOURCE_DIR "/CMakeLists.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ProjectVersion() {
    std::smatch match;
    const std::string text = ProjectFile();
    return std::regex_search(text, match, std::regex(R"(project\(Kinora VERSION ([0-9.]+))"))
               ? match[1].str()
               : "";
}

std::string Description(const char* program) {
    std::smatch match;
    const std::string text = ProjectFile();
    return std::regex_search(
               text, match,
               std::regex("set\\(KINORA_DESCRIPTION_" + std::string(program) + " \"([^\"]+)\"\\)"))
               ? match[1].str()
               : "";
}

struct Outcome {
    int exitCode;
    std::string out, err;
};

// Variables a run sets, or unsets where the value is empty.
using Variables = std::vector<std::pair<std::string, std::string>>;

// Runs a program with these arguments and the caller's environment, without any display but the
// one given (":N", or none), and waits for it to end. Its output goes to a file of its own, or
// to the one named.
Outcome RunProgram(const char* program, const std::vector<std::string>& arguments,
                   const std::string& display = "", const Variables& variables = {},
                   const std::string& outPath = "") {
    const std::string out = outPath.empty() ? RunFilePath("stdout") : outPath;
    const std::string err = RunFilePath("stderr");
    const std::string path = PathOf(program);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        for (const auto& [name, value] : variables)
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv = {const_cast<char*>(path.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execve(path.c_str(), argv.data(), environ);
        _exit(127);
    }
    const int exitCode = WaitForExit(pid, 10);
    return {exitCode, outPath.empty() ? ReadFile(out) : "", ReadFile(err)};
}

// The characters of strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF), or
// false.
bool DecodeUtf8(const std::string& bytes, std::u32string& characters) {
    characters.clear();
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2
                           : lead >= 0xE0 && lead < 0xF0              ? 3
                           : lead >= 0xF0 && lead < 0xF5              ? 4
                                                                      : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
        characters += c;
        i += length;
    }
    return true;
}

// Whether a line of the text starts, after its indent, with this word.
bool HasLineStartingWith(const std::string& text, const std::string& word) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, word.size() + 1, word + " ") == 0)
            return true;
    }
    return false;
}

class CommandLine : public testing::TestWithParam<TestProgram> {
protected:
    void TearDown() override { StopXSession(x); }
    // No display, and a running one: the answer is the same, and nothing is shown.
    std::vector<std::string> Displays() {
        EXPECT_TRUE(StartXSession(x, 640, 480));
        return {"", x.display};
    }
    XSession x;
};

TEST_P(CommandLine, HelpTellsTheUsageTheKeysAndTheExitCodes) {
    const char* name = GetParam().name;
    const std::string description = Description(name);
    ASSERT_FALSE(description.empty()) << "no description of " << name << " in the build";
    for (const std::string& display : Displays()) {
        const Outcome run = RunProgram(name, {"--help"}, display);
        EXPECT_EQ(run.exitCode, 0) << display;
        EXPECT_EQ(run.err, "") << display;
        EXPECT_NE(run.out.find(std::string(name) + " [--help | --version | --describe]"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(description), std::string::npos) << run.out;
        for (const TestProgram& other : TestPrograms) {
            if (other.name == GetParam().name) continue;
            EXPECT_EQ(run.out.find(Description(other.name)), std::string::npos) << run.out;
        }
        for (const char* word : {"F1", "ESC", "--help", "--version", "--describe", "0", "1", "2"})
            EXPECT_TRUE(HasLineStartingWith(run.out, word)) << word << " in\n" << run.out;
    }
    EXPECT_TRUE(TopLevelWindows(x, StartupCaptionText).empty());
}

TEST_P(CommandLine, VersionIsTheProjects) {
    const std::string version = ProjectVersion();
    ASSERT_FALSE(version.empty()) << "no version in the build";
    for (const std::string& display : Displays()) {
        const Outcome run = RunProgram(GetParam().name, {"--version"}, display);
        EXPECT_EQ(run.exitCode, 0) << display;
        EXPECT_EQ(run.err, "") << display;
        EXPECT_EQ(run.out, std::string(GetParam().name) + " " + version + "\n") << display;
    }
}

// An option it does not know, or an argument, is refused by name before anything is shown, and
// told as what it is: a short option is an option as a long one is.
TEST_P(CommandLine, WhatItDoesNotKnowIsNamedOnStandardErrorAndEndsWithTwo) {
    const struct {
        const char* argument;
        const char* told;
        const char* notTold;
    } cases[] = {
        {"--fullscreen", "unknown option", "takes no arguments"},
        {"-x", "unknown option", "takes no arguments"},
        {"chart.png", "takes no arguments", "unknown option"},
    };
    for (const std::string& display : Displays())
        for (const auto& c : cases) {
            const char* argument = c.argument;
            const Outcome run = RunProgram(GetParam().name, {argument}, display);
            EXPECT_EQ(run.exitCode, 2) << argument << " " << display;
            EXPECT_EQ(run.out, "") << argument;
            EXPECT_NE(run.err.find(std::string(GetParam().name) + ": "), std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find(std::string("\"") + argument + "\""), std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find(c.told), std::string::npos) << argument << ": " << run.err;
            EXPECT_EQ(run.err.find(c.notTold), std::string::npos) << argument << ": " << run.err;
        }
    EXPECT_TRUE(TopLevelWindows(x, StartupCaptionText).empty());
}

// The picture in words, in the language the locale's messages are in as the C library resolves
// LC_ALL, LC_MESSAGES and LANG, without a display.
TEST_P(CommandLine, DescribeTellsThePictureInTheLocalesLanguage) {
    const locale_t zh = newlocale(LC_ALL_MASK, "zh_CN.UTF-8", static_cast<locale_t>(0));
    ASSERT_NE(zh, static_cast<locale_t>(0))
        << "the zh_CN.UTF-8 locale is missing (scripts/setup.sh generates it)";
    freelocale(zh);
    const TestProgram& program = GetParam();
    const std::string english = Described(*program.variant, DescriptionLanguage::English);
    const std::string chinese = Described(*program.variant, DescriptionLanguage::Chinese);
    const struct {
        Variables locale;
        const std::string* expected;
    } cases[] = {
        {{{"LC_ALL", "zh_CN.UTF-8"}, {"LC_MESSAGES", ""}, {"LANG", "C.UTF-8"}}, &chinese},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "C.UTF-8"}}, &chinese},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_CN.UTF-8"}}, &chinese},
        {{{"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", ""}, {"LANG", "zh_CN.UTF-8"}}, &english},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "C.UTF-8"}}, &english},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}}, &english},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const auto& [name, value] : c.locale) label += name + "=" + value + " ";
        const Outcome run = RunProgram(program.name, {"--describe"}, "", c.locale);
        EXPECT_EQ(run.exitCode, 0) << label;
        EXPECT_EQ(run.err, "") << label;
        std::u32string characters;
        ASSERT_TRUE(DecodeUtf8(run.out, characters)) << label << run.out;
        EXPECT_EQ(run.out, *c.expected) << label;
        // Read back: the short name is of the speeds at the last temperature (Chinese puts
        // "at ... K" first: "... K 下...的速率分布").
        const std::u32string name = characters.substr(0, characters.find(U'\n'));
        const std::string last = std::to_string(
            static_cast<int>(program.curves.curves[program.curves.curveCount - 1].temperatureK));
        const std::u32string at = std::u32string(last.begin(), last.end()) + U" K";
        if (c.expected == &chinese) {
            EXPECT_NE(name.find(at + U" 下"), std::u32string::npos) << label;
            EXPECT_EQ(name.substr(name.size() - 5), U"的速率分布") << label;
        } else {
            EXPECT_EQ(name.rfind(U"Speed distribution of ", 0), 0u) << label;
            EXPECT_EQ(name.substr(name.size() - at.size()), at) << label;
        }
    }
}

// A failed write (a full disk) is told on standard error and ends with 1.
TEST_P(CommandLine, DescribeToAFullDiskFailsWithOne) {
    const Outcome run =
        RunProgram(GetParam().name, {"--describe"}, "", {{"LC_ALL", "C.UTF-8"}}, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(std::string(GetParam().name) + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::strerror(ENOSPC)), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, testing::ValuesIn(TestPrograms), CaseNames());
}  // namespace
