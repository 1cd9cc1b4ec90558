// The GL subset on the page hands WebGL a frame only when it differs from the one its canvas
// shows: what the frame draws, in what order, over what state. The page (gl_frames.html) counts
// the clears and draws WebGL is given; a frame here starts with a clear, so a frame drawn is a
// clear counted. Run in headless Chromium by contract_test.js.
#include <emscripten.h>
#include <gtest/gtest.h>

#include "platform/gl.h"
#include "platform/web/web_platform.h"
#include "platform/win32.h"
#include "tests/support/pixel_format_request.h"

EM_JS(int, page_clears, (), { return window.kinoraGlCalls.clear; });
EM_JS(int, page_draws, (), { return window.kinoraGlCalls.drawArrays; });
EM_JS(void, suite_ended, (int exitCode), { window.kinoraContractExit = exitCode; });
// The driver's watch on the JS objects the page makes: started, then stopped with the bytes made
// under the GL's page functions.
EM_ASYNC_JS(int, driver_action, (const char* action),
            { return await window.kinoraContractUser(UTF8ToString(action)); });

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int exitCode = RUN_ALL_TESTS();
    suite_ended(exitCode);
    return exitCode;
}

namespace {
const char ClassName[] = "Frames";

// A frame as the renderer makes one: cleared, then lines under a transform.
struct Lines {
    float x = 0.5f;                  // where the second line ends
    float green = 1.0f;              // the lines' colour
    float shift = 0.0f;              // a translation of the second block
    int blocks = 2;                  // glBegin blocks
    bool shiftedBlocksEach = false;  // every block under a transform of its own
    bool cleared = true;
    int firstDrawn = 0;  // blocks before it only move the transform on
};

void DrawLines(const Lines& frame) {
    if (frame.cleared) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (int block = 0; block < frame.blocks; ++block) {
        if (frame.shiftedBlocksEach)
            glTranslatef(0.001f, 0.0f, 0.0f);
        else if (block == 1)
            glTranslatef(frame.shift, 0.0f, 0.0f);
        if (block < frame.firstDrawn) continue;
        glBegin(GL_LINES);
        glColor3f(1.0f, frame.green, 0.0f);
        glVertex3f(-0.5f, 0.0f, 0.0f);
        glVertex3f(frame.x, 0.25f, 0.0f);
        glEnd();
    }
}

class GlFrames : public testing::Test {
protected:
    static void SetUpTestSuite() { WebStartMessageQueue(); }
    static void TearDownTestSuite() { WebStopListening(); }

    void SetUp() override {
        instance = GetModuleHandleA(nullptr);
        WNDCLASSA wc = {};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.lpszClassName = ClassName;
        ASSERT_NE(RegisterClassA(&wc), 0);
        MakeWindow();
    }
    void TearDown() override {
        EndWindow();
        UnregisterClassA(ClassName, instance);
    }

    // A window and its current GL context, as the program makes them.
    void MakeWindow() {
        window = CreateWindowExA(WS_EX_APPWINDOW, ClassName, "Frames", WS_POPUP, 0, 0, 64, 48,
                                 nullptr, nullptr, instance, nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        dc = GetDC(window);
        const PIXELFORMATDESCRIPTOR pfd = PixelFormatRequest(16);
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
        context = wglCreateContext(dc);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(wglMakeCurrent(dc, context));
    }
    void EndWindow() {
        wglMakeCurrent(nullptr, nullptr);
        if (context) wglDeleteContext(context);
        if (dc) ReleaseDC(window, dc);
        if (window) DestroyWindow(window);
        context = nullptr;
        dc = nullptr;
        window = nullptr;
    }

    // How many times WebGL was asked to clear over the frame `make` makes and its swap.
    template <typename Make>
    int Drawn(Make make) {
        const int before = page_clears();
        make();
        EXPECT_TRUE(SwapBuffers(dc));
        return page_clears() - before;
    }
    int Drawn(const Lines& frame) {
        return Drawn([&] { DrawLines(frame); });
    }

    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
};

TEST_F(GlFrames, AFrameTheCanvasShowsIsNotDrawnAgain) {
    const Lines frame;
    EXPECT_EQ(Drawn(frame), 1);
    const int draws = page_draws();
    for (int again = 0; again < 3; ++again) EXPECT_EQ(Drawn(frame), 0) << "again " << again;
    EXPECT_EQ(page_draws(), draws);
}

// Any difference in what the frame draws has it drawn, and the frame before it drawn again after.
TEST_F(GlFrames, AFrameThatDiffersInAnythingIsDrawn) {
    struct Variant {
        const char* what;
        Lines frame;
    };
    Variant variants[] = {
        {"a vertex moved", {}}, {"a colour", {}}, {"a transform", {}}, {"one more block", {}}};
    variants[0].frame.x = 0.5001f;
    variants[1].frame.green = 0.999f;
    variants[2].frame.shift = 0.01f;
    variants[3].frame.blocks = 3;
    const Lines base;
    for (const Variant& variant : variants) {
        Drawn(base);
        ASSERT_EQ(Drawn(base), 0);
        EXPECT_EQ(Drawn(variant.frame), 1) << variant.what;
        EXPECT_EQ(Drawn(base), 1) << "after " << variant.what;
    }
    const auto withViewport = [&](int width) {
        return Drawn([&] {
            glViewport(0, 0, width, 48);
            DrawLines(base);
        });
    };
    // The first viewport set changes the state: the frame is drawn once more, over it.
    EXPECT_EQ(withViewport(64), 1);
    EXPECT_EQ(withViewport(64), 1);
    EXPECT_EQ(withViewport(64), 0);
    EXPECT_EQ(withViewport(32), 1) << "another viewport";
}

// A setting made after the frame's drawing changes the next frame of the same calls: the two
// differ, so the second is drawn as well; the third is the second again.
TEST_F(GlFrames, AFrameIsDrawnAgainWhileItsOwnSettingsChangeWhatItDraws) {
    EXPECT_EQ(Drawn([&] {
                  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                  DrawLines(Lines{});
              }),
              1);
    const auto clearThenRed = [&] {
        return Drawn([&] {
            DrawLines(Lines{});
            glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        });
    };
    EXPECT_EQ(clearThenRed(), 1);
    EXPECT_EQ(clearThenRed(), 1) << "cleared to red this time";
    EXPECT_EQ(clearThenRed(), 0);
}

// A frame too long to be held is drawn in parts as it is made, and every time. Its canvas shows
// all of it, not its last part alone: a frame of that part's calls is drawn too.
TEST_F(GlFrames, AFrameDrawnInPartsIsDrawnEveryTime) {
    Lines longFrame;
    longFrame.blocks = 100;
    longFrame.shiftedBlocksEach = true;  // a draw of its own each
    for (int time = 0; time < 3; ++time) {
        const int draws = page_draws();
        EXPECT_EQ(Drawn(longFrame), 1) << "time " << time;
        EXPECT_EQ(page_draws() - draws, 100) << "time " << time;
    }
    // The part after the first 64 calls (the clear and 63 blocks), made alone.
    Lines lastPart = longFrame;
    lastPart.cleared = false;
    lastPart.firstDrawn = 63;
    const int draws = page_draws();
    Drawn(lastPart);
    EXPECT_EQ(page_draws() - draws, 37) << "the long frame's last part, made alone";
}

// Calls made and never swapped show once the context is let go; the frame shown before is then
// drawn again.
TEST_F(GlFrames, AFrameIsDrawnAgainAfterCallsThatWereNotSwapped) {
    const Lines frame;
    EXPECT_EQ(Drawn(frame), 1);
    Lines other;
    other.x = 0.25f;
    DrawLines(other);
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    EXPECT_EQ(Drawn(frame), 1);
    EXPECT_EQ(Drawn(frame), 0);
}

// A block open when its context is let go ends with it: its vertices are not drawn, and WebGL is
// given nothing it refuses (the driver fails on any WebGL message).
TEST_F(GlFrames, ABlockOpenWhenItsContextIsLetGoIsDropped) {
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    glVertex3f(0.5f, 0.5f, 0.0f);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    glVertex3f(0.5f, 0.5f, 0.0f);
    glEnd();
    const int draws = page_draws();
    EXPECT_EQ(Drawn(Lines{}), 1);
    EXPECT_EQ(page_draws() - draws, 1) << "the frame's two blocks, under one transform";
}

// Frames drawn one after another make no JS objects in the GL's page functions.
TEST_F(GlFrames, DrawnFramesMakeNoJsObjects) {
    Lines frames[2];
    frames[1].x = 0.25f;
    for (int warm = 0; warm < 1000; ++warm) Drawn(frames[warm % 2]);
    driver_action("start sampling");
    int drawn = 0;
    for (int frame = 0; frame < 500; ++frame) drawn += Drawn(frames[frame % 2]);
    const int bytes = driver_action("stop sampling");
    EXPECT_EQ(drawn, 500);
    EXPECT_EQ(bytes, 0) << "bytes of JS objects made by the GL over 500 frames";
}

// A new window's canvas shows nothing yet: its first frame is drawn, whatever the last one of
// the window before it was, as after F1.
TEST_F(GlFrames, ANewWindowDrawsItsFirstFrame) {
    const Lines frame;
    EXPECT_EQ(Drawn(frame), 1);
    EndWindow();
    MakeWindow();
    EXPECT_EQ(Drawn(frame), 1);
    EXPECT_EQ(Drawn(frame), 0);
}
}  // namespace
