// The native programs' command line written where it cannot go: a full disk (/dev/full) is an
// error on standard error and exit status 1, never a silent success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/e2e_linux/x_session.h"

namespace {
// Runs the program in a child process with one option and standard output on a chosen device, then
// checks its exit status and standard error. Each option is tried on /dev/full and then on
// /dev/null, which shows that the error comes from the device and not from the option.
struct Outcome {
    int exitCode;
    std::string err;
};

Outcome RunWithOutputTo(const char* option, const char* output) {
    const std::string err = RunFilePath(std::string("output-error") + option);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(output, O_WRONLY);
        const int errors = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit leaves the test's inherited exit handlers and stdio buffers alone; 126 and 127
        // match neither expected status, 1 or 0, so a failed setup cannot pass.
        if (out < 0 || errors < 0) _exit(126);
        dup2(out, 1);
        dup2(errors, 2);
        const char* path = KINORA_PROGRAM_DIR "/kinora";
        execl(path, path, option, static_cast<char*>(nullptr));
        _exit(127);
    }
    // The wait comes first so that the file is read complete.
    Outcome outcome = {WaitForExit(pid, 10), ""};
    outcome.err = ReadFile(err);
    std::remove(err.c_str());
    return outcome;
}

class OutputToAFullDisk : public testing::TestWithParam<const char*> {};

TEST_P(OutputToAFullDisk, IsAWriteErrorWithExitStatusOne) {
    const Outcome full = RunWithOutputTo(GetParam(), "/dev/full");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, std::string("kinora: write error: ") + strerror(ENOSPC) + "\n");
    const Outcome written = RunWithOutputTo(GetParam(), "/dev/null");
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(written.err, "");
}

INSTANTIATE_TEST_SUITE_P(Options, OutputToAFullDisk, testing::Values("--help", "--version"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Skips the dashes, which GoogleTest does not allow in test names:
                             // "--help" becomes "help".
                             return std::string(info.param + 2);
                         });
}  // namespace
