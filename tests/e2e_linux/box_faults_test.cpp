// SDL's box under faults of its own: no room for the process that shows it, and that process
// killed while the box waits. A person sees the box go, and the program says what happened.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_linux/x_session.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/chart_projection.h"
#include "tests/support/programs.h"

namespace {
const int ScreenWidth = 1024, ScreenHeight = 768;

std::string PathOf(const char* program) { return std::string(KINORA_PROGRAM_DIR "/") + program; }

// GTK told to use a backend it does not have, and no zenity on PATH: SDL's own boxes.
std::vector<std::string> SdlBoxesOnly() {
    return {"GDK_BACKEND=none", "PATH=" + RunFilePath("no-programs"), "HOME=/nonexistent"};
}

// The processes a process has started, as the kernel lists them.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/children");
    std::vector<pid_t> children;
    for (pid_t child; list >> child;) children.push_back(child);
    return children;
}

// Whether any process of that group still runs: one that has ended but is not yet reaped
// (a zombie) shows nothing.
bool GroupRuns(pid_t group) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
        std::istringstream after(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0, processGroup = 0;
        if (after >> state >> parent >> processGroup && processGroup == group && state != 'Z')
            return true;
    }
    return false;
}

// Waits for a window to leave the screen; false if it is still there after the timeout.
bool WaitUntilGone(XSession& x, Window window, double timeoutSeconds) {
    for (double waited = 0; waited < timeoutSeconds; waited += 0.02) {
        if (!WindowExists(x, window)) return true;
        Pause(0.02);
    }
    return false;
}

class BoxFault : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartXSession(x, ScreenWidth, ScreenHeight)); }
    void TearDown() override {
        KillIfRunning(pid);
        StopXSession(x);
        std::remove(err.c_str());
    }
    Window WaitForChart() {
        return ::WaitForChart(x, pid);
    }
    XSession x;
    pid_t pid = 0;
    std::string err;
};

struct Request {
    const char* name;
    int signal;
};

class NoRoomForTheBoxProcess : public BoxFault, public testing::WithParamInterface<Request> {};

// One process for the user, the program's own (the limit binds a user other than root): the
// box is shown in the program, and a request while it waits still ends it at once, with 0 as
// at any question.
TEST_P(NoRoomForTheBoxProcess, ARequestEndsTheProgramWithinASecond) {
    err = RunFilePath(std::string("no-room-") + GetParam().name);
    ProgramLimits limits;
    limits.limits = {{RLIMIT_NPROC, 1, 1}};
    limits.user = uid_t(3000000 + getpid() % 1000000);  // no other process of it
    pid = StartLimitedProgram(x, PathOf("kinora"), SdlBoxesOnly(), err, limits);
    const Window box = WaitForWindow(x, StartupCaptionText);
    ASSERT_NE(box, 0u) << ReadFile(err);
    ASSERT_TRUE(ChildrenOf(pid).empty()) << "the box has a process of its own after all";
    kill(pid, GetParam().signal);
    EXPECT_EQ(WaitForExit(pid, 1.0), 0) << "not ended within 1 s: " << ReadFile(err);
    EXPECT_TRUE(WaitUntilGone(x, box, 5)) << "the box stayed";
    EXPECT_TRUE(ChartWindows(x, pid).empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, NoRoomForTheBoxProcess,
                         testing::Values(Request{"terminate", SIGTERM}, Request{"hangup", SIGHUP}),
                         [](const testing::TestParamInfo<Request>& info) {
                             return std::string(info.param.name);
                         });

// The process that shows the box killed while it waits: the box and everything of its process
// leave the screen at once, the program says the box was taken down by that signal, and goes on
// as after No: a window at the question, the notice that it will close at the fallback.
struct KilledBox {
    const char* name;
    bool fallback;
};

class KilledBoxProcess : public BoxFault, public testing::WithParamInterface<KilledBox> {};

TEST_P(KilledBoxProcess, TakesItsBoxDownAndSaysSo) {
    err = RunFilePath(std::string("killed-box-") + GetParam().name);
    pid = StartProgram(x, PathOf("kinora"), SdlBoxesOnly(), err);
    Window box = WaitForWindow(x, StartupCaptionText);
    ASSERT_NE(box, 0u) << ReadFile(err);
    std::string caption = StartupCaptionText, text = LongQuestionText;
    if (GetParam().fallback) {
        PressKey(x, box, "Escape");  // No: a window
        const Window chart = WaitForChart();
        ASSERT_NE(chart, 0u);
        PressKey(x, chart, "F1");  // no 640 x 480 mode here: the fallback question
        box = WaitForWindow(x, FallbackCaption);
        ASSERT_NE(box, 0u) << ReadFile(err);
        caption = FallbackCaption;
        text = FallbackQuestion;
    }
    const std::vector<pid_t> shower = ChildrenOf(pid);
    ASSERT_EQ(shower.size(), 1u) << "the box has no process of its own";
    kill(shower[0], SIGKILL);
    EXPECT_TRUE(WaitUntilGone(x, box, 5))
        << "the box stayed on the screen; its group " << (GroupRuns(shower[0]) ? "runs" : "ended")
        << "; the program's words:\n"
        << ReadFile(err);
    EXPECT_FALSE(GroupRuns(shower[0])) << "a process of the box's group is still running";
    if (GetParam().fallback) {
        const Window notice = WaitForWindow(x, "ERROR");
        ASSERT_NE(notice, 0u) << ReadFile(err);
        PressKey(x, notice, "Return");
        EXPECT_EQ(WaitForExit(pid, 10), 1);
    } else {
        const Window chart = WaitForChart();
        ASSERT_NE(chart, 0u) << ReadFile(err);
        PressKey(x, chart, "Escape");
        EXPECT_EQ(WaitForExit(pid, 10), 0);
    }
    const std::string words = ReadFile(err);
    const std::string told = caption + "\n" + text +
                             "\n(this message box was taken down: its process was killed by "
                             "signal 9 (Killed) before an answer; answered No)\n";
    EXPECT_NE(words.find(told), std::string::npos) << words;
    EXPECT_EQ(words.find("could not be shown"), std::string::npos) << words;
}

INSTANTIATE_TEST_SUITE_P(Boxes, KilledBoxProcess,
                         testing::Values(KilledBox{"question", false}, KilledBox{"fallback", true}),
                         [](const testing::TestParamInfo<KilledBox>& info) {
                             return std::string(info.param.name);
                         });
// Limits too tight for the libraries the program stands on: it says which one stops it and
// what it needs, and shows nothing.
struct TightLimit {
    const char* name;
    int resource;
    unsigned long value;
    const char* words;
};

void PrintTo(const TightLimit& t, std::ostream* out) { *out << t.name; }

class TooTightALimit : public BoxFault, public testing::WithParamInterface<TightLimit> {};

TEST_P(TooTightALimit, SaysWhichAndEndsWithOne) {
    const TightLimit& limit = GetParam();
    if (UnderAddressSanitizer && limit.resource == RLIMIT_AS)
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow "
                        "before the program's code runs; the release tree's run checks this limit";
    err = RunFilePath(std::string("limit-") + limit.name);
    ProgramLimits limits;
    limits.limits = {{limit.resource, limit.value, limit.value}};
    pid = StartLimitedProgram(x, PathOf("kinora"), {}, err, limits);
    EXPECT_EQ(WaitForExit(pid, 10), 1);
    EXPECT_EQ(ReadFile(err), std::string("kinora: ") + limit.words + "\n");
    EXPECT_TRUE(TopLevelWindows(x, StartupCaptionText).empty());
    EXPECT_TRUE(ChartWindows(x, pid).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TooTightALimit,
    testing::Values(
        TightLimit{"files_8", RLIMIT_NOFILE, 8,
                   "the limit on open files (ulimit -n) is 8; Kinora needs at least 24"},
        TightLimit{"files_9", RLIMIT_NOFILE, 9,
                   "the limit on open files (ulimit -n) is 9; Kinora needs at least 24"},
        TightLimit{"files_12", RLIMIT_NOFILE, 12,
                   "the limit on open files (ulimit -n) is 12; Kinora needs at least 24"},
        TightLimit{"files_23", RLIMIT_NOFILE, 23,
                   "the limit on open files (ulimit -n) is 23; Kinora needs at least 24"},
        TightLimit{"space_50000", RLIMIT_AS, 50000ul << 10,
                   "the limit on address space (ulimit -v) is 50000 KiB; Kinora needs at least "
                   "524288 KiB"},
        TightLimit{"space_100000", RLIMIT_AS, 100000ul << 10,
                   "the limit on address space (ulimit -v) is 100000 KiB; Kinora needs at "
                   "least 524288 KiB"}),
    [](const testing::TestParamInfo<TightLimit>& info) { return std::string(info.param.name); });

// A soft limit below the need, under a hard one that allows it, is raised: the program asks its
// question and ends with 0 at ESC, as without the limit.
TEST_F(BoxFault, ASoftLimitOnOpenFilesIsRaisedAsFarAsTheHardOneAllows) {
    err = RunFilePath("soft-files");
    ProgramLimits limits;
    limits.limits = {{RLIMIT_NOFILE, 8, 4096}};
    pid = StartLimitedProgram(x, PathOf("kinora"), {}, err, limits);
    const Window box = WaitForWindow(x, StartupCaptionText);
    ASSERT_NE(box, 0u) << ReadFile(err);
    PressKey(x, box, "Escape");  // No: a window
    const Window chart = WaitForChart();
    ASSERT_NE(chart, 0u) << ReadFile(err);
    PressKey(x, chart, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0) << ReadFile(err);
}

// Each box is shown by a program of its own, kinora-box, started afresh: not a copy of the
// program, which may have threads by then (the GL driver's). Its answers reach the program: Yes
// at the question asks for full screen, which this display has no mode for, and Yes at the
// fallback question gives a window.
TEST_F(BoxFault, EachBoxIsShownByAProgramOfItsOwn) {
    err = RunFilePath("own-program");
    pid = StartProgram(x, PathOf("kinora"), SdlBoxesOnly(), err);
    const std::filesystem::path shower = std::filesystem::canonical(PathOf("kinora-box"));
    for (const char* caption : {StartupCaptionText, FallbackCaption}) {
        const Window box = WaitForWindow(x, caption);
        ASSERT_NE(box, 0u) << "no box \"" << caption << "\"; the program's words:\n"
                           << ReadFile(err);
        const std::vector<pid_t> children = ChildrenOf(pid);
        ASSERT_EQ(children.size(), 1u) << "the box has no process of its own";
        std::error_code unread;
        EXPECT_EQ(
            std::filesystem::read_symlink("/proc/" + std::to_string(children[0]) + "/exe", unread),
            shower)
            << "the box \"" << caption << "\" is shown by another program";
        PressKey(x, box, "Return");  // Yes
    }
    const Window chart = WaitForChart();
    ASSERT_NE(chart, 0u) << ReadFile(err);
    PressKey(x, chart, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0) << ReadFile(err);
}
}  // namespace
