#include "app/built_in_variant.h"
#include "app/gbk_message_box.h"
#include "app/startup_question.h"
#include "chart/renderer.h"
#include "platform/win32.h"
#include "window/chart_window.h"
#include "window/input_state.h"
#include "window/window_texts.h"

namespace {
const int Width = 640;
const int Height = 480;
// A build that fails at start or at a toggle ends with this: a failure is not a success.
const int NoWindowExitCode = 1;
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Only a Yes switches the display: a box that could not be shown (0) answers No.
    if (GbkMessageBox(StartupQuestion, StartupCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        g_isFullScreen = false;
    if (!OpenChartWindow(ChartWindowTitle, Width, Height, 32, g_isFullScreen))
        return NoWindowExitCode;

    MSG msg = {};
    bool done = false;
    int exitCode = 0;  // ESC ends the program normally
    while (!done) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                done = true;
                exitCode = static_cast<int>(msg.wParam);
            } else {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            continue;
        }
        if (g_isActive) {
            if (g_keyDown[VK_ESCAPE]) {
                done = true;
            } else {
                RenderFrame(BuiltInVariant);
                SwapBuffers(g_deviceContext);
            }
        }
        // Even in the pass that has just ended the loop: the toggle comes first.
        if (g_keyDown[VK_F1]) {
            g_keyDown[VK_F1] = false;
            CloseChartWindow();
            g_isFullScreen = !g_isFullScreen;
            if (!OpenChartWindow(ChartWindowTitle, Width, Height, 16, g_isFullScreen))
                return NoWindowExitCode;
        }
    }
    CloseChartWindow();
    return exitCode;
}
