// The GL subset on the page hands WebGL a frame only when it differs from the one its canvas
// shows: what the frame draws, in what order, over what state. The page (gl_frames.html) counts
// the clears and draws WebGL is given; the frame cases are the ones the unit level runs too
// (tests/support/gl_frame_cases.h). Run in headless Chromium by contract_test.js.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/gl.h"
#include "platform/web/web_platform.h"
#include "platform/win32.h"
#include "tests/support/gl_frame_cases.h"
#include "tests/support/pixel_format_request.h"

EM_JS(int, page_clears, (), { return window.kinoraGlCalls.clear; });
EM_JS(int, page_draws, (), { return window.kinoraGlCalls.drawArrays; });
EM_JS(int, page_last_draw_count, (), { return window.kinoraGlCalls.lastCount; });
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
HINSTANCE s_instance = nullptr;
HWND s_window = nullptr;
HDC s_dc = nullptr;
HGLRC s_context = nullptr;

// A window and its current GL context, as the program makes them.
void MakeWindow() {
    s_window = CreateWindowExA(WS_EX_APPWINDOW, ClassName, "Frames", WS_POPUP, 0, 0, 64, 48,
                               nullptr, nullptr, s_instance, nullptr);
    ASSERT_NE(s_window, nullptr);
    ShowWindow(s_window, SW_SHOW);
    s_dc = GetDC(s_window);
    const PIXELFORMATDESCRIPTOR pfd = PixelFormatRequest(16);
    ASSERT_TRUE(SetPixelFormat(s_dc, ChoosePixelFormat(s_dc, &pfd), &pfd));
    s_context = wglCreateContext(s_dc);
    ASSERT_NE(s_context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(s_dc, s_context));
}

void EndWindow() {
    wglMakeCurrent(nullptr, nullptr);
    if (s_context) wglDeleteContext(s_context);
    if (s_dc) ReleaseDC(s_window, s_dc);
    if (s_window) DestroyWindow(s_window);
    s_context = nullptr;
    s_dc = nullptr;
    s_window = nullptr;
}
}  // namespace

int FrameClears() { return page_clears(); }
int FrameDraws() { return page_draws(); }
int LastDrawVertices() { return page_last_draw_count(); }
void PresentFrame() { EXPECT_TRUE(SwapBuffers(s_dc)); }
bool LetGoOfContext() { return wglMakeCurrent(nullptr, nullptr); }
bool MakeContextCurrentAgain() { return wglMakeCurrent(s_dc, s_context); }
void RenewWindow() {
    EndWindow();
    MakeWindow();
}

namespace {
class GlFrames : public testing::Test {
protected:
    static void SetUpTestSuite() { WebStartMessageQueue(); }
    static void TearDownTestSuite() { WebStopListening(); }

    void SetUp() override {
        s_instance = GetModuleHandleA(nullptr);
        WNDCLASSA wc = {};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = s_instance;
        wc.lpszClassName = ClassName;
        ASSERT_NE(RegisterClassA(&wc), 0);
        MakeWindow();
    }
    void TearDown() override {
        EndWindow();
        UnregisterClassA(ClassName, s_instance);
    }
};

class GlFramesCase : public GlFrames, public testing::WithParamInterface<GlFrameCase> {};

TEST_P(GlFramesCase, Holds) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(Frames, GlFramesCase,
                         testing::ValuesIn(GlFrameCases, GlFrameCases + GlFrameCaseTotal),
                         [](const testing::TestParamInfo<GlFrameCase>& info) {
                             return std::string(info.param.caseName);
                         });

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
}  // namespace
