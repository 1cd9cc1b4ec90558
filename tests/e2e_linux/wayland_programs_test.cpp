// The native programs on Wayland alone (Weston, without X for the program), driven as a person
// would: keys go to the compositor's window on the session's Xvfb, the screen is read from it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/variants.h"
#include "tests/e2e_linux/compositor_scaling.h"
#include "tests/e2e_linux/dialog_reader.h"
#include "tests/e2e_linux/unshown_box.h"
#include "tests/e2e_linux/weston_session.h"
#include "tests/e2e_linux/x_session.h"
#include "tests/support/picture_landmarks.h"
#include "tests/support/programs.h"
#include "tests/support/resident_memory.h"

namespace {
const int ScreenWidth = 1024, ScreenHeight = 768;
// The program's full-screen mode; an output of this size shows it as it is, unscaled.
const int ModeWidth = 640, ModeHeight = 480;

std::string PathOf(const char* program) { return std::string(KINORA_PROGRAM_DIR "/") + program; }

struct Screen {
    int width, height;
    std::vector<uint8_t> rgb;
    unsigned long At(int column, int row) const {
        const uint8_t* p = &rgb[(size_t(row) * width + column) * 3];
        return (unsigned long)p[0] << 16 | p[1] << 8 | p[2];
    }
    bool IsBlack(int column, int row) const {
        return column >= 0 && row >= 0 && column < width && row < height && At(column, row) == 0;
    }
};

struct Client {
    bool found;
    int x, y;
};

// The chart's 640 x 480 client area: black at its four corners and no further.
Client FindChart(const Screen& s) {
    for (int y = 0; y + 480 <= s.height; ++y)
        for (int x = 0; x + 640 <= s.width; ++x)
            if (s.IsBlack(x, y) && !s.IsBlack(x - 1, y) && !s.IsBlack(x, y - 1) &&
                s.IsBlack(x + 639, y) && !s.IsBlack(x + 640, y) && s.IsBlack(x, y + 479) &&
                !s.IsBlack(x, y + 480))
                return {true, x, y};
    return {false, 0, 0};
}

std::vector<uint8_t> ClientPicture(const Screen& s, const Client& c) {
    std::vector<uint8_t> rgb;
    for (int row = 0; row < 480; ++row) {
        const uint8_t* from = &s.rgb[(size_t(c.y + row) * s.width + c.x) * 3];
        rgb.insert(rgb.end(), from, from + 640 * 3);
    }
    return rgb;
}

bool UniformRow(const Screen& s, int x, int y, unsigned long colour) {
    for (int column = x; column < x + 640; ++column)
        if (s.At(column, y) != colour) return false;
    return true;
}

// The frame's title bar, as the window's decorations draw it: a band of one colour (neither the
// chart's nor the desktop's) across the client area's width, at least 20 rows tall, on which
// something is drawn (the title, the buttons).
bool HasTitleBar(const Screen& s, const Client& c) {
    if (c.y < 20) return false;
    const unsigned long bar = s.At(c.x, c.y - 1);
    if (bar == 0 || bar == WestonBackground || !UniformRow(s, c.x, c.y - 1, bar)) return false;
    int top = c.y - 1;
    bool drawnOn = false;
    for (int row = c.y - 2; row >= 0 && s.At(c.x, row) == bar; --row) {
        top = row;
        drawnOn |= !UniformRow(s, c.x, row, bar);
    }
    return c.y - top >= 20 && drawnOn;
}

// An Xvfb with a Weston in it.
class Compositor : public testing::Test {
protected:
    void StartSession(WestonBackend backend, int width = ScreenWidth, int height = ScreenHeight) {
        ASSERT_TRUE(StartXSession(x, width, height));
        ASSERT_TRUE(StartWeston(x, weston, backend)) << "Weston did not start";
    }
    void TearDown() override {
        if (pid > 0 && IsRunning(pid)) {
            kill(pid, SIGKILL);
            WaitForExit(pid, 5);
        }
        StopWeston(weston);
        StopXSession(x);
    }

    XSession x;
    WestonSession weston;
    pid_t pid = 0;
};

// Weston showing its output on the Xvfb, with the X server's keyboard and pointer as its seat.
class WaylandProgram : public Compositor {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartSession(WestonBackend::X11, width, height));
        ASSERT_TRUE(PointerInCorner()) << "the pointer does not leave the middle";
    }
    // The compositor's pointer waits in a corner, off the chart: the desktop shows everywhere
    // else. Weston 10 moves its pointer by the X pointer's motion, from where it last saw it
    // enter, and sometimes starts from the wrong place, so the pointer stays over the window to
    // come; pushed against the opposite corner first, both pointers are at the same place.
    bool PointerInCorner() {
        for (int tries = 0; tries < 100; ++tries) {
            if (tries > 0) MovePointer(x, 0, 0);
            MovePointer(x, width - 1, height - 1);
            Pause(0.02);
            const Screen s = Read();
            bool desktop = true;
            for (int row = 0; row < height - 32 && desktop; ++row)
                for (int column = 0; column < width - 32 && desktop; ++column)
                    desktop = s.At(column, row) == WestonBackground;
            if (desktop) return true;
        }
        return false;
    }
    Screen Read() { return {width, height, ScreenPicture(x, 0, 0, width, height)}; }
    // The chart in a window, with the picture's landmarks in its client area, once it is drawn
    // (its axes yellow: past a context's first frame); its picture is kept in `windowed`.
    Client WaitForWindowedChart(const ChartVariant& variant) {
        for (int tries = 0; tries < 500; ++tries) {
            last = Read();
            const Client c = FindChart(last);
            if (c.found) {
                const std::vector<uint8_t> rgb = ClientPicture(last, c);
                if (PictureFaults(variant, {rgb.data(), 640, 480, 3}, PictureColor::Yellow)
                        .empty()) {
                    windowed = rgb;
                    return c;
                }
            }
            Pause(0.02);
        }
        return {false, 0, 0};
    }
    // The chart filling an output of the mode's size, which shows it unscaled, its landmarks on
    // the screen.
    bool WaitForFullScreenChart(const ChartVariant& variant) {
        for (int tries = 0; tries < 500; ++tries) {
            last = Read();
            if (PictureFaults(variant, {last.rgb.data(), width, height, 3}, PictureColor::Yellow)
                    .empty())
                return true;
            Pause(0.02);
        }
        return false;
    }
    // The window's picture filling a larger output: the compositor scales the program's mode to
    // it, so the screen is, bit for bit, the picture the window showed (its landmarks checked
    // there) as Weston scales it, by the nearest pixel (Weston 10) or bilinearly (Weston 14).
    bool WaitForFullScreenPicture(const std::vector<uint8_t>& picture) {
        const std::vector<uint8_t> nearest =
            ScaledPicture(picture, ModeWidth, ModeHeight, width, height, ScaleFilter::Nearest);
        const std::vector<uint8_t> bilinear =
            ScaledPicture(picture, ModeWidth, ModeHeight, width, height, ScaleFilter::Bilinear);
        for (int tries = 0; tries < 500; ++tries) {
            last = Read();
            if (last.rgb == nearest || last.rgb == bilinear) return true;
            Pause(0.02);
        }
        return false;
    }
    // Weston places a new window at a random place (of random() never given a start value, so the
    // same in every run) with its client area on the screen, but not always the title bar above
    // it. A person drags a window whose bar is off the top down into view, with Super held, as
    // Weston lets anyone move a window; then the pointer goes back to its corner, and the window
    // shows the picture it showed before, lower.
    Client WithTitleBarOnScreen(const Client& c) {
        const int room = 40;  // above the client area: the bar (24 rows) and more
        if (!c.found || c.y >= room) return c;
        DragWithKeyHeld(x, "Super_L", c.x + 320, c.y + 240, c.x + 320, c.y + 240 + room);
        MovePointer(x, width - 1, height - 1);
        for (int tries = 0; tries < 500; ++tries) {
            last = Read();
            const Client moved = FindChart(last);
            if (moved.found && moved.y >= room && ClientPicture(last, moved) == windowed)
                return moved;
            Pause(0.02);
        }
        return {false, 0, 0};
    }
    // The frame may come a moment after the picture: the decorations are surfaces of their own.
    bool WaitForTitleBar(const Client& c) {
        for (int tries = 0; tries < 100; ++tries) {
            if (HasTitleBar(last, c)) return true;
            Pause(0.02);
            last = Read();
        }
        return false;
    }
    bool ShowsDesktop(const Screen& s) {
        for (size_t i = 0; i < s.rgb.size() / 3; i += 7)
            if (s.At(int(i % s.width), int(i / s.width)) == WestonBackground) return true;
        return false;
    }
    void Press(const char* key) { PressKey(x, weston.window, key); }

    int width = ScreenWidth, height = ScreenHeight;  // the output's
    Screen last;
    std::vector<uint8_t> windowed;
};

// SDL's Wayland driver before 2.32 crashed at the first F1 (a destroyed window's decorations still
// took the compositor's events), so there the program keeps its window; from 2.32 it makes a new
// one at each F1, as on X11. Either way the window keeps its decorations, as a desktop draws them.
TEST_F(WaylandProgram, NoGivesADecoratedWindowAndAHundredTogglesEndWithZero) {
    pid = StartProgram(x, PathOf("kinora"), WaylandOnly(weston));
    // The dialog draws its own title bar here (Weston draws no frames), whose title is a label.
    EXPECT_EQ(ReadDialog(x, "kinora"),
              (std::vector<std::string>{StartupCaptionText, StartupCaptionText, LongQuestionText}));
    Press("Escape");  // No
    Client c = WithTitleBarOnScreen(WaitForWindowedChart(FourOxygenIsotherms));
    ASSERT_TRUE(c.found) << "no chart in a window";
    EXPECT_TRUE(WaitForTitleBar(c)) << "the window has no title bar";
    long after10 = 0;
    for (int toggle = 1; toggle <= 100; ++toggle) {
        Press("F1");
        if (toggle % 2) {
            ASSERT_TRUE(WaitForFullScreenPicture(windowed))
                << "no full-screen chart after toggle " << toggle;
            ASSERT_FALSE(ShowsDesktop(last));
        } else {
            c = WithTitleBarOnScreen(WaitForWindowedChart(FourOxygenIsotherms));
            ASSERT_TRUE(c.found) << "no chart in a window after toggle " << toggle;
            ASSERT_TRUE(WaitForTitleBar(c)) << "no title bar after toggle " << toggle;
        }
        if (toggle == 10) after10 = ResidentKilobytes(pid);
    }
    const long after100 = ResidentKilobytes(pid);
    std::printf("resident memory after 10 toggles %ld kB, after 100 %ld kB\n", after10, after100);
    if (ResidentMemoryIsTheProgramsOwn) {
        EXPECT_LT(after100 - after10, 8 * 1024) << "resident memory grew";
    }
    Press("Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

// Without zenity, which SDL's box would need on Wayland, the question is the desktop's dialog:
// read over the accessibility bus and answered from the keyboard, Return Yes (full screen),
// Escape No (a window).
struct WaylandAnswer {
    const char* name;
    const char* key;
    bool fullScreen;
};

void PrintTo(const WaylandAnswer& a, std::ostream* out) { *out << a.name; }

class EveryWaylandAnswer : public WaylandProgram,
                           public testing::WithParamInterface<WaylandAnswer> {
protected:
    // Full screen on an output of the mode's own size: the screen is the program's picture.
    EveryWaylandAnswer() {
        if (GetParam().fullScreen) {
            width = ModeWidth;
            height = ModeHeight;
        }
    }
};

TEST_P(EveryWaylandAnswer, WithoutZenityTheQuestionIsAskedAndAnswered) {
    std::vector<std::string> environment = WaylandOnly(weston);
    environment.push_back("PATH=" + RunFilePath("no-programs"));
    pid = StartProgram(x, PathOf("kinora"), environment);
    EXPECT_EQ(ReadDialog(x, "kinora"),
              (std::vector<std::string>{StartupCaptionText, StartupCaptionText, LongQuestionText}));
    Press(GetParam().key);
    if (GetParam().fullScreen) {
        EXPECT_TRUE(WaitForFullScreenChart(FourOxygenIsotherms)) << "no full-screen chart";
        EXPECT_FALSE(ShowsDesktop(last));
    } else {
        EXPECT_TRUE(WaitForWindowedChart(FourOxygenIsotherms).found) << "no chart in a window";
    }
    Press("Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, EveryWaylandAnswer,
                         testing::Values(WaylandAnswer{"return", "Return", true},
                                         WaylandAnswer{"escape", "Escape", false}),
                         [](const testing::TestParamInfo<WaylandAnswer>& info) {
                             return info.param.name;
                         });

// The compositor going away under the chart: the program names the display it lost and ends
// with 1, as for one it cannot open.
TEST_F(WaylandProgram, ACompositorGoneUnderTheChartIsNamedAndEndsWithOne) {
    const std::string err = RunFilePath("wayland-lost");
    pid = StartProgram(x, PathOf("kinora"), WaylandOnly(weston), err);
    ASSERT_EQ(ReadDialog(x, "kinora"),
              (std::vector<std::string>{StartupCaptionText, StartupCaptionText, LongQuestionText}));
    Press("Escape");  // No
    ASSERT_TRUE(WaitForWindowedChart(FourOxygenIsotherms).found) << "no chart in a window";
    KillWeston(weston);
    EXPECT_EQ(WaitForExit(pid, 5), 1);
    EXPECT_EQ(ReadFile(err), "kinora: the connection to the Wayland display \"" + weston.display +
                                 "\" named by WAYLAND_DISPLAY was lost\n");
}

// So too under the desktop's question, whose connection to the compositor is GTK's: the
// program's words, not GTK's.
TEST_F(WaylandProgram, ACompositorGoneUnderTheQuestionIsNamedAndEndsWithOne) {
    const std::string err = RunFilePath("wayland-lost-question");
    pid = StartProgram(x, PathOf("kinora"), WaylandOnly(weston), err);
    ASSERT_EQ(ReadDialog(x, "kinora"),
              (std::vector<std::string>{StartupCaptionText, StartupCaptionText, LongQuestionText}));
    KillWeston(weston);
    EXPECT_EQ(WaitForExit(pid, 5), 1);
    EXPECT_EQ(ReadFile(err), "kinora: the connection to the Wayland display \"" + weston.display +
                                 "\" named by WAYLAND_DISPLAY was lost\n");
}

// With no fonts at all (a font configuration that names no font folder) the desktop's dialog
// could show none of its words, its title bar's neither: the question goes to standard error,
// answered No, and the chart comes in a window.
TEST_F(WaylandProgram, WithoutFontsTheQuestionGoesToStandardErrorAndGivesAWindow) {
    const std::string config = RunFilePath("wayland-no-fonts.conf");
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    std::vector<std::string> environment = WaylandOnly(weston);
    environment.push_back("FONTCONFIG_FILE=" + config);
    const std::string err = RunFilePath("wayland-no-fonts-question");
    pid = StartProgram(x, PathOf("kinora"), environment, err);
    EXPECT_TRUE(WaitForWindowedChart(FourOxygenIsotherms).found) << "no chart in a window";
    Press("Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
    EXPECT_TRUE(ReportsUnshownBox(ReadFile(err), StartupCaptionText, LongQuestionText, "No"));
    std::filesystem::remove(config);
}

// A termination signal, at the question or in full screen: the program ends with 0 at once, as
// after ESC, and the desktop shows again; at the question no window is made at all.
struct WaylandRequest {
    const char* name;
    int signal;
    bool atQuestion;
};

void PrintTo(const WaylandRequest& r, std::ostream* out) { *out << r.name; }

class EveryWaylandRequest : public WaylandProgram,
                            public testing::WithParamInterface<WaylandRequest> {
protected:
    // Full screen on an output of the mode's own size: the screen is the program's picture.
    EveryWaylandRequest() {
        if (!GetParam().atQuestion) {
            width = ModeWidth;
            height = ModeHeight;
        }
    }
    // The desktop everywhere but the pointer's corner, within two seconds (the longest of 320
    // measured at a load average of 64 was 0.054 s); else where the screen showed something
    // else. The pointer is pushed into its corner again at each look: Weston shows its own
    // pointer again where a full-screen window hid it, often in the middle.
    testing::AssertionResult OnlyTheDesktop() {
        int left = width, top = height, right = -1, bottom = -1;
        for (int tries = 0; tries < 100; ++tries) {
            MovePointer(x, 0, 0);
            MovePointer(x, width - 1, height - 1);
            Pause(0.02);
            const Screen s = Read();
            left = width, top = height, right = -1, bottom = -1;
            for (int row = 0; row < height - 32; ++row)
                for (int column = 0; column < width - 32; ++column)
                    if (s.At(column, row) != WestonBackground) {
                        left = std::min(left, column), right = std::max(right, column);
                        top = std::min(top, row), bottom = std::max(bottom, row);
                    }
            if (right < 0) return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "not the desktop from (" << left << ", " << top << ") to (" << right << ", "
               << bottom << ")";
    }
};

TEST_P(EveryWaylandRequest, EndsWithZeroAtOnceAndTheDesktopShowsAgain) {
    pid = StartProgram(x, PathOf("kinora"), WaylandOnly(weston));
    ASSERT_EQ(ReadDialog(x, "kinora"),
              (std::vector<std::string>{StartupCaptionText, StartupCaptionText, LongQuestionText}));
    if (!GetParam().atQuestion) {
        Press("Return");  // Yes
        ASSERT_TRUE(WaitForFullScreenChart(FourOxygenIsotherms)) << "no full-screen chart";
    }
    const double signalled = MonotonicSeconds();
    kill(pid, GetParam().signal);
    // 3 s: ten times the longest of 700 ends after a signal measured on a machine at a load
    // average of 70 (15 cores): 0.31 s.
    EXPECT_EQ(WaitForExit(pid, 3), 0);
    const double ended = MonotonicSeconds();
    EXPECT_TRUE(OnlyTheDesktop());
    std::printf("ended %.0f ms after the signal, the desktop alone %.0f ms later\n",
                (ended - signalled) * 1000, (MonotonicSeconds() - ended) * 1000);
}

INSTANTIATE_TEST_SUITE_P(Signals, EveryWaylandRequest,
                         testing::Values(WaylandRequest{"hangup_at_question", SIGHUP, true},
                                         WaylandRequest{"terminate_at_question", SIGTERM, true},
                                         WaylandRequest{"interrupt_at_question", SIGINT, true},
                                         WaylandRequest{"quit_at_question", SIGQUIT, true},
                                         WaylandRequest{"hangup_in_full_screen", SIGHUP, false},
                                         WaylandRequest{"terminate_in_full_screen", SIGTERM, false},
                                         WaylandRequest{"interrupt_in_full_screen", SIGINT, false},
                                         WaylandRequest{"quit_in_full_screen", SIGQUIT, false}),
                         [](const testing::TestParamInfo<WaylandRequest>& info) {
                             return info.param.name;
                         });

// After the chart window, on an output smaller than 640 x 480 (which SDL then offers no such
// mode on), F1 brings the fallback question and No the closing notice: GTK's dialogs on
// Wayland beside the SDL window, each read and answered.
TEST_F(Compositor, WithoutA640By480ModeF1AsksWithTheDesktopsDialogs) {
    ASSERT_TRUE(StartXSession(x, 640, 400));
    ASSERT_TRUE(StartWeston(x, weston)) << "Weston did not start";
    pid = StartProgram(x, PathOf("kinora"), WaylandOnly(weston));
    ASSERT_EQ(ReadDialog(x, "kinora"),
              (std::vector<std::string>{StartupCaptionText, StartupCaptionText, LongQuestionText}));
    PressKey(x, weston.window, "Escape");  // No
    // The chart's yellow on the screen: the window is there and takes the keys.
    bool drawn = false;
    for (int tries = 0; tries < 250 && !drawn; ++tries) {
        Pause(0.02);
        const std::vector<uint8_t> rgb = ScreenPicture(x, 0, 0, x.width, x.height);
        for (size_t i = 0; i + 2 < rgb.size() && !drawn; i += 3)
            drawn = rgb[i] == 0xFF && rgb[i + 1] == 0xFF && rgb[i + 2] == 0;
    }
    ASSERT_TRUE(drawn) << "no chart";
    ASSERT_TRUE(IsRunning(pid)) << "the program ended before F1";
    PressKey(x, weston.window, "F1");
    EXPECT_EQ(ReadDialog(x, "kinora"),
              (std::vector<std::string>{FallbackCaption, FallbackCaption, FallbackQuestion}));
    PressKey(x, weston.window, "Escape");  // No
    EXPECT_EQ(ReadDialog(x, "kinora"), (std::vector<std::string>{"ERROR", "ERROR", ClosingNotice}));
    PressKey(x, weston.window, "Return");
    EXPECT_EQ(WaitForExit(pid, 10), 1);
}

// A compositor without a seat (Weston's headless backend): SDL's Wayland driver crashed while
// it started there. The program says why it cannot start and ends with 1, as for a display that
// cannot be opened.
struct SeatlessCase {
    const char* name;
    bool withXDisplay;  // DISPLAY names the session's Xvfb
    std::vector<std::string> environment;
    const char* why;  // what else keeps it from starting
};

void PrintTo(const SeatlessCase& c, std::ostream* out) { *out << c.name; }

class SeatlessCompositor : public Compositor {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartSession(WestonBackend::Headless)); }
};

class EverySeatlessCase : public SeatlessCompositor,
                          public testing::WithParamInterface<SeatlessCase> {};

TEST_P(EverySeatlessCase, IsNamedOnStandardErrorAndEndsWithOne) {
    std::vector<std::string> environment = WaylandOnly(weston);
    environment.insert(environment.end(), GetParam().environment.begin(),
                       GetParam().environment.end());
    if (GetParam().withXDisplay) environment.push_back("DISPLAY=" + x.display);
    const std::string err = RunFilePath(std::string("seatless-") + GetParam().name);
    pid = StartProgram(x, PathOf("kinora"), environment, err);
    EXPECT_EQ(WaitForExit(pid, 10), 1);
    EXPECT_EQ(ReadFile(err), "kinora: the Wayland display \"" + weston.display +
                                 "\" named by WAYLAND_DISPLAY offers no seat (no keyboard, pointer "
                                 "or touch screen), and " +
                                 GetParam().why + "\n");
    EXPECT_TRUE(TopLevelWindows(x, StartupCaptionText).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EverySeatlessCase,
    testing::Values(SeatlessCase{"without_x", false, {}, "DISPLAY is not set"},
                    SeatlessCase{"absent_x",
                                 false,
                                 {"DISPLAY=:199"},
                                 "the X display \":199\" named by DISPLAY could not be opened"},
                    SeatlessCase{"wayland_driver",
                                 true,
                                 {"SDL_VIDEODRIVER=wayland"},
                                 "the video driver \"wayland\" named by SDL_VIDEODRIVER has no "
                                 "other display to use"}),
    [](const testing::TestParamInfo<SeatlessCase>& info) { return info.param.name; });

// A compositor that is gone, killed (its socket left, nobody listening) or ended (its socket
// removed), with no X display to fall back to.
struct GoneCompositor {
    const char* name;
    int signal;
    bool socketLeft;
};

void PrintTo(const GoneCompositor& g, std::ostream* out) { *out << g.name; }

class EveryGoneCompositor : public Compositor,
                            public testing::WithParamInterface<GoneCompositor> {};

TEST_P(EveryGoneCompositor, IsNamedOnStandardErrorAndEndsWithOne) {
    ASSERT_NO_FATAL_FAILURE(StartSession(WestonBackend::Headless));
    kill(weston.pid, GetParam().signal);
    ASSERT_NE(WaitForExit(weston.pid, 5), -1) << "Weston still runs";
    weston.pid = 0;
    ASSERT_EQ(std::filesystem::exists(x.runtimeDir + "/" + weston.display), GetParam().socketLeft);
    const std::string err = RunFilePath(std::string("gone-") + GetParam().name);
    pid = StartProgram(x, PathOf("kinora"), WaylandOnly(weston), err);
    EXPECT_EQ(WaitForExit(pid, 10), 1);
    EXPECT_EQ(ReadFile(err), "kinora: the Wayland display \"" + weston.display +
                                 "\" named by WAYLAND_DISPLAY could not be opened, and DISPLAY "
                                 "is not set\n");
    EXPECT_TRUE(TopLevelWindows(x, StartupCaptionText).empty());
}

INSTANTIATE_TEST_SUITE_P(Compositors, EveryGoneCompositor,
                         testing::Values(GoneCompositor{"killed", SIGKILL, true},
                                         GoneCompositor{"ended", SIGTERM, false}),
                         [](const testing::TestParamInfo<GoneCompositor>& info) {
                             return info.param.name;
                         });

// Beside an X display the program uses that alone, its question too: asked on the compositor,
// nobody could answer it.

TEST_F(SeatlessCompositor, BesideAnXDisplayTheProgramRunsThere) {
    std::vector<std::string> environment = WaylandOnly(weston);
    environment.push_back("DISPLAY=" + x.display);
    pid = StartProgram(x, PathOf("kinora"), environment);
    const Window question = WaitForWindow(x, StartupCaptionText);
    ASSERT_NE(question, 0u) << "no question on the X display";
    PressKey(x, question, "Escape");  // No
    const Window chart = WaitForChartWindow(x, pid);
    ASSERT_NE(chart, 0u) << "no chart on the X display";
    EXPECT_EQ(WindowTitle(x, chart), ChartTitleText);
    PressKey(x, chart, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}
}  // namespace
