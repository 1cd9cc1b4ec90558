// The native programs' command line, as a person types it in a terminal, with or without a
// display to show anything on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_linux/x_session.h"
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

// Runs a program with these arguments and the caller's environment, without any display but the
// one given (":N", or none), and waits for it to end.
Outcome RunProgram(const char* program, const std::vector<std::string>& arguments,
                   const std::string& display = "") {
    const std::string out = RunFilePath("stdout"), err = RunFilePath("stderr");
    const std::string path = PathOf(program);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> argv = {const_cast<char*>(path.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execve(path.c_str(), argv.data(), environ);
        _exit(127);
    }
    const int exitCode = WaitForExit(pid, 10);
    return {exitCode, ReadFile(out), ReadFile(err)};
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
        EXPECT_NE(run.out.find(std::string(name) + " [--help | --version | --describe]"), std::string::npos)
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

// An option it does not know, or an argument, is refused by name before anything is shown.
TEST_P(CommandLine, WhatItDoesNotKnowIsNamedOnStandardErrorAndEndsWithTwo) {
    for (const std::string& display : Displays())
        for (const char* argument : {"--fullscreen", "-x", "chart.png"}) {
            const Outcome run = RunProgram(GetParam().name, {argument}, display);
            EXPECT_EQ(run.exitCode, 2) << argument << " " << display;
            EXPECT_EQ(run.out, "") << argument;
            EXPECT_NE(run.err.find(std::string(GetParam().name) + ": "), std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find(std::string("\"") + argument + "\""), std::string::npos)
                << run.err;
        }
    EXPECT_TRUE(TopLevelWindows(x, StartupCaptionText).empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, testing::ValuesIn(TestPrograms), CaseNames());
}  // namespace
