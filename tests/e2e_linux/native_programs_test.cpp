// The native programs on Xvfb, driven as a person would.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/variants.h"
#include "tests/e2e_linux/dialog_reader.h"
#include "tests/e2e_linux/unshown_box.h"
#include "tests/e2e_linux/x_session.h"
#include "tests/support/resident_memory.h"
#include "tests/support/chart_projection.h"
#include "tests/support/picture_landmarks.h"
#include "tests/support/programs.h"

namespace {
const unsigned long Yellow = 0xFFFF00;
const char* const Question = StartupCaptionText;

// _NET_WM_ICON as a picture file gives it: width, height, then 0xAARRGGBB row by row.
std::vector<unsigned long> IconProperty(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<unsigned long> property;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return property;
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB
    std::vector<uint32_t> pixels(image.width * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return property;
    property = {image.width, image.height};
    property.insert(property.end(), pixels.begin(), pixels.end());
    return property;
}

std::string PathOf(const char* program) { return std::string(KINORA_PROGRAM_DIR "/") + program; }

// Where GTK cannot open the display (here: told to use a backend it does not have) the boxes are
// SDL's; without zenity on PATH, SDL draws them itself on X11.
std::vector<std::string> SdlBoxesOnly() {
    return {"GDK_BACKEND=none", "PATH=" + RunFilePath("no-programs")};
}

class NativeProgram : public testing::Test {
protected:
    void TearDown() override {
        KillIfRunning(pid);
        StopXSession(x);
    }
    // Starts the program on a fresh Xvfb and waits for its question.
    Window Start(const char* program, int width, int height,
                 const std::vector<std::string>& environment = {},
                 const std::string& stderrPath = "") {
        EXPECT_TRUE(StartXSession(x, width, height));
        pid = StartProgram(x, PathOf(program), environment, stderrPath);
        return WaitForWindow(x, Question);
    }
    // The chart window other than `old`, once it is the only one, has the focus and shows
    // the picture: a person sees the chart before pressing a key. (A key pressed and released
    // while the program is still building its window is gone before the program looks at its
    // key table, on Windows as here.) Its title bar names it.
    Window WaitForChart(Window old = 0) {
        const Window window = ::WaitForChart(x, pid, old);
        if (window) {
            EXPECT_EQ(WindowTitle(x, window), ChartTitleText);
        }
        return window;
    }
    // Answers No and waits for the chart window.
    Window StartInAWindow(const char* program, int width = 1024, int height = 768,
                          const std::vector<std::string>& environment = {}) {
        const Window question = Start(program, width, height, environment);
        if (!question) return 0;
        PressKey(x, question, "Escape");  // No
        return WaitForChart();
    }
    // What the window manager is told of a window of the program: its class (the desktop
    // entry's name), its process and its icon, the 48-pixel picture of app/icons.
    void ExpectProgramWindow(const char* program, Window window) {
        EXPECT_EQ(WindowClass(x, window), std::string(program) + "/" + program);
        EXPECT_EQ(CardinalProperty(x, window, "_NET_WM_PID"),
                  std::vector<unsigned long>{static_cast<unsigned long>(pid)});
        const std::vector<unsigned long> icon = CardinalProperty(x, window, "_NET_WM_ICON");
        EXPECT_TRUE(icon == IconProperty(std::string(KINORA_ICON_DIR "/") + program + "-48.png"))
            << program << ": _NET_WM_ICON of " << icon.size() << " numbers";
    }
    // SDL's question box as a person sees it once it is drawn, with the pointer away from its
    // buttons; then No, and ESC in the chart, on a display of its own.
    std::vector<unsigned long> SdlQuestionBoxPicture(std::vector<std::string> environment) {
        std::vector<unsigned long> picture;
        EXPECT_TRUE(StartXSession(x, 1024, 768));
        for (const std::string& change : SdlBoxesOnly()) environment.push_back(change);
        pid = StartProgram(x, PathOf("kinora"), environment);
        const Window box = WaitForWindow(x, Question);
        EXPECT_NE(box, 0u);
        if (!box) return picture;
        MovePointer(x, 0, 0);
        for (int tries = 0; tries < 50; ++tries) {
            Pause(0.1);
            const std::vector<unsigned long> again = WindowPixels(x, box);
            if (!again.empty() && again == picture) break;
            picture = again;
        }
        PressKey(x, box, "Escape");
        const Window chart = WaitForChart();
        EXPECT_NE(chart, 0u);
        if (chart) PressKey(x, chart, "Escape");
        EXPECT_EQ(WaitForExit(pid, 10), 0);
        StopXSession(x);
        return picture;
    }
    // The picture's landmarks in a 640 x 480 client area: each curve's peak, the sky, the axes,
    // once the program has drawn them; the faults of the last picture when it has not in 10 s.
    void ExpectCurvesOnScreen(const ChartVariant& variant, Window window) {
        const WindowGeometry g = GeometryOf(x, window);
        std::vector<std::string> faults = {"the screen cannot be read"};
        for (const double end = MonotonicSeconds() + 10;
             MonotonicSeconds() < end && !faults.empty(); Pause(0.02)) {
            const std::vector<uint8_t> rgb = ScreenPicture(x, g.x, g.y, 640, 480);
            if (!rgb.empty())
                faults = PictureFaults(variant, {rgb.data(), 640, 480, 3}, PictureColor::Yellow);
        }
        EXPECT_EQ(faults, std::vector<std::string>{});
    }

    XSession x;
    pid_t pid = 0;
};

class EveryProgram : public NativeProgram, public testing::WithParamInterface<TestProgram> {};

TEST_P(EveryProgram, NoOpensA640By480WindowWithTheCurvesAndEscapeEndsWithZero) {
    const Window window = StartInAWindow(GetParam().name);
    ASSERT_NE(window, 0u) << "no chart window";
    const WindowGeometry g = GeometryOf(x, window);
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 480);
    EXPECT_FALSE(IsFullScreen(x, window));
    ExpectCurvesOnScreen(*GetParam().variant, window);
    ExpectProgramWindow(GetParam().name, window);
    PressKey(x, window, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, testing::ValuesIn(TestPrograms), CaseNames());

TEST_F(NativeProgram, F1OnA640By480DisplayGoesFullScreenAndBack) {
    const Window window = StartInAWindow("kinora", 640, 480);
    ASSERT_NE(window, 0u);
    PressKey(x, window, "F1");
    const Window full = WaitForChart(window);  // the old window destroyed, a new one built
    ASSERT_NE(full, 0u);
    EXPECT_FALSE(WindowExists(x, window));
    EXPECT_TRUE(IsFullScreen(x, full));
    const WindowGeometry g = GeometryOf(x, full);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 480);
    ExpectCurvesOnScreen(FourOxygenIsotherms, full);
    ExpectProgramWindow("kinora", full);

    PressKey(x, full, "F1");
    const Window again = WaitForChart(full);
    ASSERT_NE(again, 0u);
    EXPECT_FALSE(IsFullScreen(x, again));
    PressKey(x, again, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

// The boxes after a failed toggle, once the chart window has been: the desktop's dialogs, and
// SDL's where GTK cannot open the display.
struct Boxes {
    const char* name;
    std::vector<std::string> environment;
};

void PrintTo(const Boxes& b, std::ostream* out) { *out << b.name; }

class EveryKindOfBox : public NativeProgram, public testing::WithParamInterface<Boxes> {};

TEST_P(EveryKindOfBox, F1WithoutA640By480ModeAsksAndYesKeepsAWindow) {
    const Window window = StartInAWindow("kinora", 1024, 768, GetParam().environment);
    ASSERT_NE(window, 0u);
    PressKey(x, window, "F1");
    const Window fallback = WaitForWindow(x, FallbackCaption);
    ASSERT_NE(fallback, 0u) << "no fallback question";
    PressKey(x, fallback, "Return");  // Yes
    const Window again = WaitForChart();
    ASSERT_NE(again, 0u);
    EXPECT_FALSE(IsFullScreen(x, again));
    EXPECT_EQ(GeometryOf(x, again).width, 640);
    ExpectCurvesOnScreen(FourOxygenIsotherms, again);
    PressKey(x, again, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

TEST_P(EveryKindOfBox, F1WithoutA640By480ModeAndNoClosesWithOne) {
    const Window window = StartInAWindow("kinora", 1024, 768, GetParam().environment);
    ASSERT_NE(window, 0u);
    PressKey(x, window, "F1");
    const Window fallback = WaitForWindow(x, FallbackCaption);
    ASSERT_NE(fallback, 0u);
    PressKey(x, fallback, "Escape");  // No
    const Window notice = WaitForWindow(x, "ERROR");
    ASSERT_NE(notice, 0u) << "no closing notice";
    EXPECT_TRUE(ChartWindows(x, pid).empty());
    PressKey(x, notice, "Return");
    EXPECT_EQ(WaitForExit(pid, 10), 1);
}

// The X server going away under the program, with its question up (GTK's connection or SDL's
// box's) and with the chart (SDL's), after either kind of box: the program names the display it
// lost and ends with 1, as for one it cannot open.
testing::AssertionResult EndsNamingTheLostDisplay(const std::string& err,
                                                  const std::string& display) {
    const std::string lost =
        "kinora: the connection to the X display \"" + display + "\" named by DISPLAY was lost\n";
    if (err.size() < lost.size() || err.compare(err.size() - lost.size(), lost.size(), lost) != 0)
        return testing::AssertionFailure() << "the last words are not " << lost << ":\n" << err;
    if (err.find(lost) != err.size() - lost.size())
        return testing::AssertionFailure() << "said more than once:\n" << err;
    return testing::AssertionSuccess();
}

TEST_P(EveryKindOfBox, AnXServerGoneUnderTheQuestionIsNamedAndEndsWithOne) {
    const std::string err = RunFilePath(std::string("x-lost-question-") + GetParam().name);
    ASSERT_NE(Start("kinora", 1024, 768, GetParam().environment, err), 0u);
    const std::string display = x.display;
    KillXServer(x);
    EXPECT_EQ(WaitForExit(pid, 5), 1);
    const std::string words = ReadFile(err);
    EXPECT_TRUE(EndsNamingTheLostDisplay(words, display));
    // The loss alone: not a box that could not be shown, for a reason of the box's own.
    EXPECT_EQ(words.find("could not be shown"), std::string::npos) << words;
    EXPECT_EQ(words.find("taken down"), std::string::npos) << words;
}

TEST_P(EveryKindOfBox, AnXServerGoneUnderTheChartIsNamedAndEndsWithOne) {
    const std::string err = RunFilePath(std::string("x-lost-chart-") + GetParam().name);
    const Window question = Start("kinora", 1024, 768, GetParam().environment, err);
    ASSERT_NE(question, 0u);
    PressKey(x, question, "Escape");  // No
    ASSERT_NE(WaitForChart(), 0u);
    const std::string display = x.display;
    KillXServer(x);
    EXPECT_EQ(WaitForExit(pid, 5), 1);
    EXPECT_TRUE(EndsNamingTheLostDisplay(ReadFile(err), display));
}

INSTANTIATE_TEST_SUITE_P(Boxes, EveryKindOfBox,
                         testing::Values(Boxes{"desktop_dialogs", {}},
                                         Boxes{"sdl_boxes", SdlBoxesOnly()}),
                         [](const testing::TestParamInfo<Boxes>& info) { return info.param.name; });

TEST_F(NativeProgram, YesOnA640By480DisplayStartsFullScreen) {
    const Window question = Start("kinora-he-300", 640, 480);
    ASSERT_NE(question, 0u);
    PressKey(x, question, "Return");  // Yes
    const Window window = WaitForChart();
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(IsFullScreen(x, window));
    ExpectCurvesOnScreen(Helium300K, window);
    RequestClose(x, window);
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

// The focus goes first, so the minimised flag must come with the minimise itself, not with a
// later loss of focus; an ESC that still reaches the minimised window does not end the program.
TEST_F(NativeProgram, MinimisedItKeepsRunningAndRestoredItDrawsAgain) {
    const Window window = StartInAWindow("kinora-o2-373");
    ASSERT_NE(window, 0u);
    FocusElsewhere(x);
    Minimise(x, window);
    Pause(0.5);
    SendKey(x, window, "Escape");
    Pause(0.5);
    EXPECT_TRUE(IsRunning(pid)) << "ESC ended the program while it was minimised";
    Restore(x, window);
    ExpectCurvesOnScreen(Oxygen373K, window);
    EXPECT_TRUE(IsRunning(pid));
    PressKey(x, window, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

TEST_F(NativeProgram, FiveHundredTogglesKeepOneWindowFlatMemoryAndTheCurves) {
    Window window = StartInAWindow("kinora", 640, 480);
    ASSERT_NE(window, 0u);
    long after50 = 0;
    for (int toggle = 1; toggle <= 500; ++toggle) {
        PressKey(x, window, "F1");
        window = WaitForChart(window);
        ASSERT_NE(window, 0u) << "no single new window after toggle " << toggle;
        if (toggle == 50) after50 = ResidentKilobytes(pid);
    }
    const long after500 = ResidentKilobytes(pid);
    std::printf("resident memory after 50 toggles %ld kB, after 500 %ld kB\n", after50, after500);
    if (ResidentMemoryIsTheProgramsOwn) {
        EXPECT_LT(after500 - after50, 8 * 1024) << "resident memory grew";
    }
    EXPECT_FALSE(IsFullScreen(x, window));  // an even number of toggles: a window again
    ExpectCurvesOnScreen(FourOxygenIsotherms, window);
    PressKey(x, window, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

TEST_F(NativeProgram, AWiderWindowIsProjectedAnewAndShowsMoreOfTheSpeedAxis) {
    const Window window = StartInAWindow("kinora-he-300");
    ASSERT_NE(window, 0u);
    ResizeWindow(x, window, 1000, 480);
    ASSERT_EQ(GeometryOf(x, window).width, 1000);
    const WindowGeometry g = GeometryOf(x, window);
    const ChartPoint top = HighestPoint(Helium300K.curves[0], Helium300K.firstSpeed);
    const Pixel peak = ProjectChartPoint(top.x, top.y, 1000, 480);
    // The speed axis, cut off at 6.3 in a 640-pixel window, runs on to its end at 7.
    const Pixel nearEnd = ProjectChartPoint(6.9f, 0, 1000, 480);
    bool peakShown = false, endShown = false;
    for (const double end = MonotonicSeconds() + 10;
         MonotonicSeconds() < end && !(peakShown && endShown); Pause(0.02)) {
        peakShown = ScreenColorNear(x, g.x + peak.column, g.y + peak.row, Yellow);
        endShown = ScreenColorNear(x, g.x + nearEnd.column, g.y + nearEnd.row, Yellow);
    }
    EXPECT_TRUE(peakShown) << "no curve's peak at the wider projection's; the pixel there is "
                           << std::hex << ScreenPixel(x, g.x + peak.column, g.y + peak.row);
    EXPECT_TRUE(endShown) << "no speed axis near 7; the pixel there is " << std::hex
                          << ScreenPixel(x, g.x + nearEnd.column, g.y + nearEnd.row);
    PressKey(x, window, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

TEST_F(NativeProgram, ACloseRequestEndsWithZero) {
    const Window window = StartInAWindow("kinora");
    ASSERT_NE(window, 0u);
    RequestClose(x, window);
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

TEST_F(NativeProgram, ATerminationSignalEndsItPromptlyWithTheDisplayRestored) {
    const Window question = Start("kinora", 640, 480);
    ASSERT_NE(question, 0u);
    PressKey(x, question, "Return");  // full screen
    const Window window = WaitForChartWindow(x, pid);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(WindowTitle(x, window), ChartTitleText);
    const double signalled = MonotonicSeconds();
    kill(pid, SIGTERM);
    // 3 s: ten times the longest of 700 ends after a signal measured on a machine at a load
    // average of 70 (15 cores): 0.31 s.
    EXPECT_EQ(WaitForExit(pid, 3), 0);
    std::printf("ended %.0f ms after the signal\n", (MonotonicSeconds() - signalled) * 1000);
    EXPECT_TRUE(ChartWindows(x, pid).empty());
    XWindowAttributes root;
    XGetWindowAttributes(x.connection, DefaultRootWindow(x.connection), &root);
    EXPECT_EQ(root.width, 640);
    EXPECT_EQ(root.height, 480);
}

// What SDL answers when asked on that display for a window like the program's and, with
// `context`, for its GL context: the host's own reason for refusing, from a process of its own.
std::string SdlRefusal(const XSession& x, const std::vector<std::string>& environment,
                       bool context) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        setenv("DISPLAY", x.display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
        std::string reason = "no refusal";
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            reason = "SDL did not start";
        } else {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
            SDL_Window* window =
                SDL_CreateWindow("", 0, 0, 640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (!window || (context && !SDL_GL_CreateContext(window))) reason = SDL_GetError();
        }
        const ssize_t written = write(fds[1], reason.data(), reason.size());
        _exit(written == ssize_t(reason.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string reason;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) reason.append(buffer, size_t(n));
    close(fds[0]);
    WaitForExit(child, 10);
    return reason;
}

// A GL that cannot be had: the program's own box still says what failed, and standard error says
// why, in the host's words.
struct GlRefusal {
    const char* name;
    std::vector<std::string> serverArguments;
    std::vector<std::string> environment;
    bool context;         // the window is made, its context is not
    const char* box;      // the program's own words
    const char* failure;  // what the line on standard error says failed
};

void PrintTo(const GlRefusal& r, std::ostream* out) { *out << r.name; }

class EveryGlRefusal : public NativeProgram, public testing::WithParamInterface<GlRefusal> {};

TEST_P(EveryGlRefusal, TheBoxShowsAndStandardErrorSaysWhy) {
    ASSERT_TRUE(StartXSession(x, 1024, 768, GetParam().serverArguments));
    const std::string reason = SdlRefusal(x, GetParam().environment, GetParam().context);
    ASSERT_NE(reason, "no refusal") << "the host gives that GL here";
    const std::string err = RunFilePath(std::string("refused-") + GetParam().name);
    pid = StartProgram(x, PathOf("kinora"), GetParam().environment, err);
    const Window question = WaitForWindow(x, Question);
    ASSERT_NE(question, 0u);
    PressKey(x, question, "Escape");  // No
    const Window box = WaitForWindow(x, "ERROR");
    ASSERT_NE(box, 0u);
    EXPECT_EQ(ReadDialog(x, "kinora"), (std::vector<std::string>{"ERROR", GetParam().box}));
    EXPECT_TRUE(ChartWindows(x, pid).empty());
    PressKey(x, box, "Return");
    EXPECT_EQ(WaitForExit(pid, 10), 1);
    EXPECT_EQ(ReadFile(err), "kinora: " + std::string(GetParam().failure) + ": " + reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, EveryGlRefusal,
    testing::Values(GlRefusal{"x_server_without_glx",
                              {"-extension", "GLX"},
                              {},
                              false,
                              "Window Creation Error.",
                              "the window could not be created"},
                    GlRefusal{"gl_older_than_asked",
                              {},
                              {"MESA_GL_VERSION_OVERRIDE=1.1"},
                              true,
                              "Can't Create A GL Rendering Context.",
                              "the OpenGL rendering context could not be created"}),
    [](const testing::TestParamInfo<GlRefusal>& info) { return info.param.name; });

// A display that cannot be used: the program says which and what to do, shows nothing, ends
// with 1.
struct UnusableDisplay {
    const char* name;
    std::vector<std::string> environment;
    const char* message;
};

void PrintTo(const UnusableDisplay& d, std::ostream* out) { *out << d.name; }

class EveryUnusableDisplay : public NativeProgram,
                             public testing::WithParamInterface<UnusableDisplay> {};

TEST_P(EveryUnusableDisplay, IsNamedOnStandardErrorAndEndsWithOne) {
    ASSERT_TRUE(StartXSession(x, 640, 480));
    const std::string err = RunFilePath(std::string("display-") + GetParam().name);
    pid = StartProgram(x, PathOf("kinora"), GetParam().environment, err);
    EXPECT_EQ(WaitForExit(pid, 10), 1);
    EXPECT_EQ(ReadFile(err), GetParam().message);
    EXPECT_TRUE(TopLevelWindows(x, Question).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Displays, EveryUnusableDisplay,
    testing::Values(
        UnusableDisplay{"unset",
                        {"DISPLAY"},
                        "kinora: no display is set (DISPLAY is empty); start it from a desktop "
                        "session or set DISPLAY to a running X display, such as DISPLAY=:0\n"},
        UnusableDisplay{"absent",
                        {"DISPLAY=:199"},
                        "kinora: the X display \":199\" named by DISPLAY could not be opened; "
                        "set DISPLAY to a running X display, such as DISPLAY=:0\n"},
        UnusableDisplay{"garbage",
                        {"DISPLAY=garbage"},
                        "kinora: the X display \"garbage\" named by DISPLAY could not be opened; "
                        "set DISPLAY to a running X display, such as DISPLAY=:0\n"},
        UnusableDisplay{"dummy_driver",
                        {"SDL_VIDEODRIVER=dummy"},
                        "kinora: the video driver \"dummy\" named by SDL_VIDEODRIVER shows "
                        "nothing on a display; unset SDL_VIDEODRIVER to use the desktop's "
                        "display\n"}),
    [](const testing::TestParamInfo<UnusableDisplay>& info) { return info.param.name; });

// Where GTK cannot open the display, without zenity, and without fonts for SDL's own box (an X
// server whose font path holds only its built-in fonts) the question cannot be shown: nobody
// agreed to full screen, so a 640 x 480 display stays as it is.
TEST_F(NativeProgram, AQuestionThatCannotBeShownGoesToStandardErrorAndGivesAWindow) {
    ASSERT_TRUE(StartXSession(x, 640, 480, {"-fp", "built-ins"}));
    const std::string err = RunFilePath("unshown-question");
    pid = StartProgram(x, PathOf("kinora"), SdlBoxesOnly(), err);
    const Window window = WaitForChart();
    ASSERT_NE(window, 0u);
    EXPECT_FALSE(IsFullScreen(x, window));
    EXPECT_TRUE(TopLevelWindows(x, Question).empty());
    EXPECT_TRUE(ReportsUnshownBox(ReadFile(err), Question, LongQuestionText, "No"));
    PressKey(x, window, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

// What kinora-he-300 wrote on standard error when none of its boxes could be shown, from its
// start to an F1 without a 640 x 480 mode: the question, the fallback question and the notice,
// each answered as Escape would.
void ExpectEveryBoxUnshown(const std::string& text) {
    EXPECT_TRUE(ReportsUnshownBox(text, Question, ShortQuestionText, "No"));
    EXPECT_TRUE(ReportsUnshownBox(text, FallbackCaption, FallbackQuestion, "No"));
    EXPECT_TRUE(ReportsUnshownBox(text, "ERROR", ClosingNotice, "OK"));
}

TEST_F(NativeProgram, EveryBoxThatCannotBeShownReachesStandardError) {
    ASSERT_TRUE(StartXSession(x, 1024, 768, {"-fp", "built-ins"}));
    const std::string err = RunFilePath("unshown-boxes");
    pid = StartProgram(x, PathOf("kinora-he-300"), SdlBoxesOnly(), err);
    const Window window = WaitForChart();
    ASSERT_NE(window, 0u);
    PressKey(x, window, "F1");  // no 640 x 480 mode: the fallback question, then the notice
    EXPECT_EQ(WaitForExit(pid, 10), 1);
    ExpectEveryBoxUnshown(ReadFile(err));
}

// With no fonts at all (a font configuration that names no font folder) the desktop's dialogs
// could show none of their words: each is a box that cannot be shown, so its words go to standard
// error, answered No or OK, as where no dialog can be shown at all.
TEST_F(NativeProgram, WithoutFontsEveryBoxReachesStandardError) {
    const std::string config = RunFilePath("no-fonts.conf");
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    ASSERT_TRUE(StartXSession(x, 1024, 768));
    const std::string err = RunFilePath("no-fonts-boxes");
    pid = StartProgram(x, PathOf("kinora-he-300"), {"FONTCONFIG_FILE=" + config}, err);
    const Window window = WaitForChart();
    ASSERT_NE(window, 0u) << "no chart: the question waits unread";
    EXPECT_TRUE(TopLevelWindows(x, Question).empty());
    PressKey(x, window, "F1");  // no 640 x 480 mode: the fallback question, then the notice
    EXPECT_EQ(WaitForExit(pid, 10), 1);
    ExpectEveryBoxUnshown(ReadFile(err));
    std::filesystem::remove(config);
}

// Started directly under C or a GBK locale, as a desktop entry or a terminal may start it, SDL's
// question box still shows its characters, pixel for pixel as under a UTF-8 locale.
TEST_F(NativeProgram, SdlsQuestionBoxLooksTheSameWhateverTheLocale) {
    const std::vector<unsigned long> utf8 = SdlQuestionBoxPicture({});
    ASSERT_FALSE(utf8.empty());
    // The text is there: a third of the box above the buttons is not all background.
    int text = 0;
    for (size_t i = 0; i < utf8.size() / 3; ++i) text += utf8[i] != utf8[0];
    EXPECT_GT(text, 500);
    const std::vector<std::vector<std::string>> locales = {
        {"LC_ALL=C"}, {"LC_ALL=zh_CN.GBK"}, {"LC_ALL", "LC_CTYPE", "LANG"}};
    for (const std::vector<std::string>& locale : locales)
        EXPECT_TRUE(SdlQuestionBoxPicture(locale) == utf8) << locale[0];
}

// Closed by the window manager, SDL's question box answers No, as the desktop's dialog does.
TEST_F(NativeProgram, SdlsQuestionBoxClosedAnswersNo) {
    const Window box = Start("kinora", 640, 480, SdlBoxesOnly());
    ASSERT_NE(box, 0u);
    RequestClose(x, box);
    const Window window = WaitForChart();
    ASSERT_NE(window, 0u);
    EXPECT_FALSE(IsFullScreen(x, window));
    PressKey(x, window, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

// The desktop's dialog as a screen reader reads it, under any locale a desktop entry or a terminal
// may start the program with; Return answers Yes, Escape and the window manager's close No.
struct Answer {
    const char* name;
    std::vector<std::string> locale;
    const char* key;  // null: closed as a window manager's close button does
    bool fullScreen;
};

void PrintTo(const Answer& a, std::ostream* out) { *out << a.name; }

class EveryAnswer : public NativeProgram, public testing::WithParamInterface<Answer> {};

TEST_P(EveryAnswer, TheDialogReadsItsQuestionAndTakesTheAnswer) {
    const std::string err = RunFilePath(std::string("answer-") + GetParam().name);
    const Window box = Start("kinora", 640, 480, GetParam().locale, err);
    ASSERT_NE(box, 0u) << "no question";
    EXPECT_EQ(ReadDialog(x, "kinora"), (std::vector<std::string>{Question, LongQuestionText}));
    ExpectProgramWindow("kinora", box);
    if (GetParam().key)
        PressKey(x, box, GetParam().key);
    else
        RequestClose(x, box);
    const Window window = WaitForChart();
    ASSERT_NE(window, 0u);
    EXPECT_EQ(IsFullScreen(x, window), GetParam().fullScreen);
    EXPECT_TRUE(TopLevelWindows(x, Question).empty());
    PressKey(x, window, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
    EXPECT_EQ(ReadFile(err), "");  // nothing for a terminal it was started from, either
}

// The buttons come in the desktop's order: GTK's own (No, Yes) unless the desktop's settings ask
// for the other (gtk-alternative-button-order, Yes first as on Windows); Return is Yes in both.
TEST_F(NativeProgram, TheDialogsButtonsComeInTheDesktopsOrder) {
    for (const bool alternative : {false, true}) {
        const std::string config = RunFilePath(alternative ? "alternative-order" : "own-order");
        std::filesystem::create_directories(config + "/gtk-3.0");
        std::ofstream(config + "/gtk-3.0/settings.ini")
            << "[Settings]\ngtk-alternative-button-order=" << (alternative ? "true" : "false")
            << "\n";
        const Window box = Start("kinora", 640, 480, {"XDG_CONFIG_HOME=" + config});
        ASSERT_NE(box, 0u);
        const std::vector<std::string> order =
            alternative ? std::vector<std::string>{"Yes", "No"}
                        : std::vector<std::string>{"No", "Yes"};
        EXPECT_EQ(ReadDialogButtons(x, "kinora"), order);
        PressKey(x, box, "Return");
        const Window window = WaitForChart();
        ASSERT_NE(window, 0u);
        EXPECT_TRUE(IsFullScreen(x, window)) << alternative;
        PressKey(x, window, "Escape");
        EXPECT_EQ(WaitForExit(pid, 10), 0);
        StopXSession(x);
        std::filesystem::remove_all(config);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EveryAnswer,
    testing::Values(Answer{"return_under_utf8", {}, "Return", true},
                    Answer{"escape_under_c", {"LC_ALL=C"}, "Escape", false},
                    Answer{"close_under_gbk", {"LC_ALL=zh_CN.GBK"}, nullptr, false},
                    Answer{"return_under_gbk", {"LC_ALL=zh_CN.GBK"}, "Return", true},
                    Answer{"close_without_locale", {"LC_ALL", "LC_CTYPE", "LANG"}, nullptr, false},
                    Answer{"escape_without_locale", {"LC_ALL", "LC_CTYPE", "LANG"}, "Escape", false}),
    [](const testing::TestParamInfo<Answer>& info) { return info.param.name; });

}  // namespace
