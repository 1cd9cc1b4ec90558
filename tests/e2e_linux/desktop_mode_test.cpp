// The desktop gets its display mode back however a program in full screen ends: killed, crashed,
// ended by a signal it does not catch or by a limit, two copies in full screen ended in either
// order, and a request to end while a frame never returns. Read as a person sees the desktop
// afterwards: the display's mode through RandR, the exit code, the words, what is left running.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "chart/variants.h"
#include "tests/e2e_linux/dialog_reader.h"
#include "tests/e2e_linux/weston_session.h"
#include "tests/e2e_linux/x_session.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/picture_landmarks.h"
#include "tests/support/programs.h"

namespace {
const int ScreenWidth = 1024, ScreenHeight = 768;
// How soon after a program's death the desktop has its mode back.
const double ModeBackSeconds = 1;

std::string PathOf(const char* program) { return std::string(KINORA_PROGRAM_DIR "/") + program; }

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SameMode(DisplayModeSize a, DisplayModeSize b) {
    return a.width == b.width && a.height == b.height;
}

std::string Text(DisplayModeSize m) {
    return std::to_string(m.width) + " x " + std::to_string(m.height);
}

// The exit code (128 + the signal for a death by signal) once the process has ended, and when
// that was seen; -1 when it still runs after the timeout.
struct Ended {
    int code;
    double at;
};
Ended WaitForEnd(pid_t pid, double timeoutSeconds) {
    const double end = Now() + timeoutSeconds;
    int status = 0;
    while (Now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Now()};
        Pause(0.001);
    }
    return {-1, Now()};
}

// The keepers running for this display: processes of the keeper's executable whose DISPLAY is
// the session's.
std::vector<pid_t> KeepersOf(const XSession& x) {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (!proc) return found;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        const std::string dir = std::string("/proc/") + entry->d_name;
        char exe[4096];
        const ssize_t n = readlink((dir + "/exe").c_str(), exe, sizeof exe - 1);
        if (n <= 0) continue;
        const std::string path(exe, size_t(n));
        if (path.substr(path.rfind('/') + 1) != "kinora-mode-keeper") continue;
        const std::string environment = ReadFile(dir + "/environ");
        if (environment.find(std::string("DISPLAY=") + x.display + '\0') != std::string::npos)
            found.push_back(pid);
    }
    closedir(proc);
    return found;
}

class DesktopMode : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartXSession(x, ScreenWidth, ScreenHeight));
        ASSERT_TRUE(OfferDisplayMode(x, 640, 480));
        ASSERT_TRUE(SameMode(CurrentDisplayMode(x), own));
    }
    void TearDown() override {
        for (const pid_t pid : pids) KillIfRunning(pid);
        for (const pid_t keeper : KeepersOf(x)) kill(keeper, SIGKILL);
        StopXSession(x);
    }
    // A program answered Yes, its chart in full screen with the focus, all its picture drawn, in
    // the 640 x 480 mode; standard error goes to `err`.
    pid_t StartInFullScreen(const std::string& err, const char* program = "kinora",
                            const ChartVariant& variant = FourOxygenIsotherms,
                            const std::string& path = "") {
        const pid_t pid = StartAndAnswerYes(err, path.empty() ? PathOf(program) : path);
        for (int tries = 0; pid && tries < 1000; ++tries) {
            const std::vector<Window> windows = ChartWindows(x, pid);
            if (windows.size() == 1 && HasFocus(x, windows[0]) &&
                SameMode(CurrentDisplayMode(x), {640, 480})) {
                const std::vector<uint8_t> screen = ScreenPicture(x, 0, 0, 640, 480);
                if (PictureFaults(variant, {screen.data(), 640, 480, 3}, PictureColor::Yellow)
                        .empty()) {
                    chart[pid] = windows[0];
                    return pid;
                }
            }
            Pause(0.01);
        }
        ADD_FAILURE() << "no full-screen chart; the mode is " << Text(CurrentDisplayMode(x))
                      << "; " << DescribeScreen(x);
        return 0;
    }
    // A program started, Yes answered to its question; 0 when no question came.
    pid_t StartAndAnswerYes(const std::string& err, const std::string& path) {
        const size_t questions = TopLevelWindows(x, StartupCaptionText).size();
        const pid_t pid = StartProgram(x, path, {}, err);
        pids.push_back(pid);
        Window question = 0;
        for (int tries = 0; tries < 1000 && !question; ++tries) {
            const std::vector<Window> shown = TopLevelWindows(x, StartupCaptionText);
            if (shown.size() > questions) question = shown.back();
            Pause(0.01);
        }
        if (!question) {
            ADD_FAILURE() << "no new question; " << DescribeScreen(x);
            return 0;
        }
        PressKey(x, question, "Return");  // Yes
        return pid;
    }
    // Seconds until the display shows `mode`, or -1 with the mode it showed instead.
    double WaitForMode(DisplayModeSize mode, double from, double timeoutSeconds) {
        while (Now() < from + timeoutSeconds) {
            if (SameMode(CurrentDisplayMode(x), mode)) return Now() - from;
            Pause(0.001);
        }
        if (SameMode(CurrentDisplayMode(x), mode)) return Now() - from;
        ADD_FAILURE() << "after " << timeoutSeconds << " s the mode is "
                      << Text(CurrentDisplayMode(x)) << ", not " << Text(mode);
        return -1;
    }
    // No keeper is left running for the display once its program has ended.
    void ExpectNoKeeperLeft() {
        const double end = Now() + 2;
        while (!KeepersOf(x).empty() && Now() < end) Pause(0.01);
        EXPECT_TRUE(KeepersOf(x).empty()) << KeepersOf(x).size() << " keepers still run";
    }
    void Report(const char* what, double seconds) {
        std::printf("%s: %.0f ms\n", what, seconds * 1000);
    }

    XSession x;
    const DisplayModeSize own = {ScreenWidth, ScreenHeight};
    std::vector<pid_t> pids;
    std::map<pid_t, Window> chart;
};

// Deaths no program can see to, in full screen: killed, a crash, an uncaught signal, the
// processor-time limit. The desktop has its mode back within a second all the same.
enum class Death { Signal, CpuLimit };
struct Killing {
    const char* name;
    Death death;
    int signal;  // what the program dies of
};

void PrintTo(const Killing& k, std::ostream* out) { *out << k.name; }

class EveryDeath : public DesktopMode, public testing::WithParamInterface<Killing> {};

TEST_P(EveryDeath, InFullScreenGivesTheDesktopItsModeBackWithinASecond) {
    const Killing& k = GetParam();
    const std::string err = RunFilePath("death-stderr");
    const pid_t pid = StartInFullScreen(err);
    ASSERT_NE(pid, 0);
    if (k.death == Death::CpuLimit) {
        // A second of processor time beyond what it has used: the program, which draws without
        // a frame limit, reaches it in about a second.
        long ticks[2] = {0, 0};
        const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
        std::sscanf(stat.c_str() + stat.rfind(')') + 2,
                    "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &ticks[0], &ticks[1]);
        const rlim_t used = rlim_t((ticks[0] + ticks[1]) / sysconf(_SC_CLK_TCK));
        const rlimit limit = {used + 1, RLIM_INFINITY};
        ASSERT_EQ(prlimit(pid, RLIMIT_CPU, &limit, nullptr), 0);
    } else if (k.death == Death::Signal) {
        kill(pid, k.signal);
    }
    const Ended ended = WaitForEnd(pid, 30);
    // Under AddressSanitizer a crash is the sanitizer's to report, which then aborts.
    const bool reported = UnderAddressSanitizer && k.signal == SIGSEGV;
    ASSERT_EQ(ended.code, 128 + (reported ? SIGABRT : k.signal));
    const double back = WaitForMode(own, ended.at, ModeBackSeconds);
    Report("mode back after the death", back);
    EXPECT_TRUE(ChartWindows(x, pid).empty());
    ExpectNoKeeperLeft();
}

INSTANTIATE_TEST_SUITE_P(Deaths, EveryDeath,
                         testing::Values(Killing{"kill", Death::Signal, SIGKILL},
                                         Killing{"segmentation_fault", Death::Signal, SIGSEGV},
                                         Killing{"user_signal", Death::Signal, SIGUSR1},
                                         Killing{"cpu_time_limit", Death::CpuLimit, SIGXCPU}),
                         [](const testing::TestParamInfo<Killing>& info) {
                             return std::string(info.param.name);
                         });

// Two copies in full screen, the second started in the first's mode (another of the programs, so
// that its picture tells when it has drawn and takes keys): whichever ends first, and
// by ESC or a termination request, each ends with 0 and no word, and once the last has ended
// the desktop has its own mode again.
struct TwoCopies {
    const char* name;
    bool firstStartedEndsFirst;
    bool firstByEscape, secondByEscape;  // else SIGTERM
};

void PrintTo(const TwoCopies& t, std::ostream* out) { *out << t.name; }

class EveryOrder : public DesktopMode, public testing::WithParamInterface<TwoCopies> {
protected:
    void End(pid_t pid, bool byEscape) {
        if (byEscape)
            PressKey(x, chart[pid], "Escape");
        else
            kill(pid, SIGTERM);
    }
};

TEST_P(EveryOrder, TheLastToEndGivesTheDesktopItsOwnMode) {
    const TwoCopies& t = GetParam();
    const std::string errs[2] = {RunFilePath("first-stderr"), RunFilePath("second-stderr")};
    const pid_t first = StartInFullScreen(errs[0]);
    ASSERT_NE(first, 0);
    const pid_t second = StartInFullScreen(errs[1], "kinora-he-300", Helium300K);
    ASSERT_NE(second, 0);
    const pid_t order[2] = {t.firstStartedEndsFirst ? first : second,
                            t.firstStartedEndsFirst ? second : first};
    End(order[0], t.firstByEscape);
    EXPECT_EQ(WaitForEnd(order[0], 10).code, 0);
    End(order[1], t.secondByEscape);
    const Ended last = WaitForEnd(order[1], 10);
    EXPECT_EQ(last.code, 0);
    Report("mode back after the last end", WaitForMode(own, last.at, ModeBackSeconds));
    EXPECT_EQ(ReadFile(errs[0]), "");
    EXPECT_EQ(ReadFile(errs[1]), "");
    EXPECT_TRUE(ChartWindows(x, first).empty());
    EXPECT_TRUE(ChartWindows(x, second).empty());
    ExpectNoKeeperLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Orders, EveryOrder,
    testing::Values(TwoCopies{"first_by_escape_then_second_by_terminate", true, true, false},
                    TwoCopies{"second_by_escape_then_first_by_terminate", false, true, false},
                    TwoCopies{"second_by_terminate_then_first_by_escape", false, false, true}),
    [](const testing::TestParamInfo<TwoCopies>& info) { return std::string(info.param.name); });

// A frame that never returns: the X server busy with another client (held by a server grab),
// so the program's next frame waits for it. A termination request ends the program within 3
// seconds with 0 all the same; once the server serves again, the mode comes back.
TEST_F(DesktopMode, ATerminationRequestEndsAFrameThatNeverReturns) {
    const std::string err = RunFilePath("grabbed-stderr");
    const pid_t pid = StartInFullScreen(err);
    ASSERT_NE(pid, 0);
    XGrabServer(x.connection);
    XSync(x.connection, False);
    const double asked = Now();
    kill(pid, SIGTERM);
    const Ended ended = WaitForEnd(pid, 3);
    XUngrabServer(x.connection);
    XSync(x.connection, False);
    const double released = Now();
    ASSERT_EQ(ended.code, 0) << "still running 3 s after the request";
    Report("ended after the request", ended.at - asked);
    Report("mode back after the server served again", WaitForMode(own, released, ModeBackSeconds));
    EXPECT_EQ(ReadFile(err), "");
    ExpectNoKeeperLeft();
}

// Installed, a program finds its keeper where the install put it, in ../libexec/kinora, and not
// beside it.
TEST_F(DesktopMode, InstalledAProgramKilledInFullScreenStillHasItsKeeper) {
    const std::string prefix = RunFilePath("installed");
    const std::string install =
        std::string("\"" KINORA_CMAKE "\" --install \"" KINORA_BUILD_DIR "\" --prefix \"") +
        prefix + "\" >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    ASSERT_EQ(access((prefix + "/libexec/kinora/kinora-mode-keeper").c_str(), X_OK), 0);
    ASSERT_NE(access((prefix + "/bin/kinora-mode-keeper").c_str(), F_OK), 0);
    const pid_t pid = StartInFullScreen(RunFilePath("installed-stderr"), "kinora",
                                        FourOxygenIsotherms, prefix + "/bin/kinora");
    ASSERT_NE(pid, 0);
    kill(pid, SIGKILL);
    const Ended ended = WaitForEnd(pid, 5);
    ASSERT_EQ(ended.code, 128 + SIGKILL);
    Report("mode back after the death", WaitForMode(own, ended.at, ModeBackSeconds));
    ExpectNoKeeperLeft();
    std::filesystem::remove_all(prefix);
}

// Both the program and its keeper killed: nothing is left to give the mode back, and the
// README's remedy does.
TEST_F(DesktopMode, WithItsKeeperKilledTooTheReadmesRemedyGivesTheModeBack) {
    const pid_t pid = StartInFullScreen(RunFilePath("both-stderr"));
    ASSERT_NE(pid, 0);
    const std::vector<pid_t> keepers = KeepersOf(x);
    ASSERT_EQ(keepers.size(), 1u);
    kill(keepers[0], SIGKILL);
    kill(pid, SIGKILL);
    ASSERT_EQ(WaitForEnd(pid, 5).code, 128 + SIGKILL);
    const double end = Now() + 2;
    while (!KeepersOf(x).empty() && Now() < end) Pause(0.01);
    ASSERT_TRUE(KeepersOf(x).empty());
    EXPECT_TRUE(SameMode(CurrentDisplayMode(x), {640, 480})) << Text(CurrentDisplayMode(x));
    const std::string command = "DISPLAY=" + x.display + " " KINORA_XRANDR " -s 0";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(SameMode(CurrentDisplayMode(x), own)) << Text(CurrentDisplayMode(x));
}

// On Wayland the compositor keeps its output's mode and scales a full-screen window to it:
// Weston here shows its output on an Xvfb that offers 640 x 480 too, as the X display's mode
// would, and that mode is never taken.
class OnWeston : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartXSession(x, ScreenWidth, ScreenHeight));
        ASSERT_TRUE(OfferDisplayMode(x, 640, 480));
        ASSERT_TRUE(StartWeston(x, weston)) << "Weston did not start";
    }
    void TearDown() override {
        if (weston.pid > 0) kill(weston.pid, SIGCONT);
        KillIfRunning(pid);
        StopWeston(weston);
        StopXSession(x);
    }
    // The output's top corners, which only a full-screen chart covers, in that colour.
    bool CornersAre(unsigned long colour) {
        return ScreenPixel(x, 0, 0) == colour && ScreenPixel(x, ScreenWidth - 1, 0) == colour;
    }
    // Within 5 s; else the colours the corners showed.
    testing::AssertionResult WaitForCorners(unsigned long colour) {
        for (int tries = 0; tries < 500; ++tries) {
            if (CornersAre(colour)) return testing::AssertionSuccess();
            Pause(0.01);
        }
        char seen[64];
        std::snprintf(seen, sizeof seen, "the corners show %06lx and %06lx", ScreenPixel(x, 0, 0),
                      ScreenPixel(x, ScreenWidth - 1, 0));
        return testing::AssertionFailure() << seen;
    }
    // The program on Wayland alone, Yes answered: its black chart fills the output.
    void StartInFullScreen() {
        pid = StartProgram(x, PathOf("kinora"), WaylandOnly(weston), err);
        ASSERT_FALSE(ReadDialog(x, "kinora").empty()) << "no question";
        PressKey(x, weston.window, "Return");  // Yes
        ASSERT_TRUE(WaitForCorners(0)) << "no full-screen chart";
        EXPECT_TRUE(SameMode(CurrentDisplayMode(x), {ScreenWidth, ScreenHeight}));
        EXPECT_TRUE(KeepersOf(x).empty()) << "a keeper for a mode that was never changed";
    }

    XSession x;
    WestonSession weston;
    pid_t pid = 0;
    const std::string err = RunFilePath("weston-stderr");
};

// Killed in full screen, the program leaves nothing behind: the compositor shows its desktop.
TEST_F(OnWeston, AProgramKilledInFullScreenLeavesTheDesktopAsItWas) {
    ASSERT_NO_FATAL_FAILURE(StartInFullScreen());
    kill(pid, SIGKILL);
    EXPECT_EQ(WaitForEnd(pid, 5).code, 128 + SIGKILL);
    EXPECT_TRUE(WaitForCorners(WestonBackground)) << "the desktop does not show";
    EXPECT_TRUE(SameMode(CurrentDisplayMode(x), {ScreenWidth, ScreenHeight}));
}

// A compositor that has stopped (SIGSTOP) never lets the program's frame return; a termination
// request ends it within 3 seconds with 0 all the same.
TEST_F(OnWeston, WhenTheCompositorHasStoppedATerminationRequestEndsWithinThreeSeconds) {
    ASSERT_NO_FATAL_FAILURE(StartInFullScreen());
    kill(weston.pid, SIGSTOP);
    const double asked = Now();
    kill(pid, SIGTERM);
    const Ended ended = WaitForEnd(pid, 3);
    kill(weston.pid, SIGCONT);
    ASSERT_EQ(ended.code, 0) << "still running 3 s after the request";
    std::printf("ended after the request: %.0f ms\n", (ended.at - asked) * 1000);
    EXPECT_EQ(ReadFile(err), "");
    EXPECT_TRUE(WaitForCorners(WestonBackground)) << "the desktop does not show";
}
}  // namespace
