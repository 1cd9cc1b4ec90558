#include "window/chart_window.h"

#include "chart/renderer.h"
#include "window/chart_window_proc.h"
#include "window/window_texts.h"

HINSTANCE g_instance = nullptr;
// Null means not held: CloseChartWindow tests the window and both contexts, so an opening that
// failed halfway releases just what it got.
HWND g_window = nullptr;
HDC g_deviceContext = nullptr;
HGLRC g_renderContext = nullptr;
// Holds the request at first and is cleared when the user accepts a window instead. The window
// styles and the teardown's restoring of mode and cursor follow it.
bool g_isFullScreen = true;

namespace {
const char ClassName[] = "OpenGL";

// Filled by the first creation of the process; later ones reuse it, still asking for its depth.
PIXELFORMATDESCRIPTOR s_pixelFormat;
bool s_pixelFormatFilled = false;

void FillPixelFormat(int colorBits) {
    s_pixelFormat = PIXELFORMATDESCRIPTOR{};
    s_pixelFormat.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    s_pixelFormat.nVersion = 1;
    s_pixelFormat.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    s_pixelFormat.iPixelType = PFD_TYPE_RGBA;
    s_pixelFormat.cColorBits = static_cast<BYTE>(colorBits);
    s_pixelFormat.cDepthBits = 16;
    s_pixelFormat.iLayerType = PFD_MAIN_PLANE;
    s_pixelFormatFilled = true;
}

// Tears down before showing the box, so the display mode and cursor are back while it waits for an
// answer. Returns false for the caller to pass on.
bool Fail(const char* text) {
    CloseChartWindow();
    MessageBoxA(nullptr, text, "ERROR", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Only tells the user; the teardown then goes on with its next step.
void Report(const char* text) {
    MessageBoxA(nullptr, text, "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION);
}

// Asks for a temporary display mode; false when the user declines the windowed fallback.
bool EnterFullScreenMode(int width, int height, int colorBits) {
    DEVMODEA dmScreenSettings = {};
    dmScreenSettings.dmSize = sizeof(DEVMODEA);
    dmScreenSettings.dmPelsWidth = width;
    dmScreenSettings.dmPelsHeight = height;
    dmScreenSettings.dmBitsPerPel = colorBits;
    dmScreenSettings.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    if (ChangeDisplaySettingsA(&dmScreenSettings, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL)
        return true;
    if (MessageBoxA(nullptr, FallbackQuestion, FallbackCaption, MB_YESNO | MB_ICONEXCLAMATION) ==
        IDYES) {
        g_isFullScreen = false;
        return true;
    }
    MessageBoxA(nullptr, ClosingNotice, "ERROR", MB_OK | MB_ICONSTOP);
    return false;
}
}  // namespace

bool OpenChartWindow(const char* title, int width, int height, int colorBits, bool fullScreen) {
    RECT WindowRect = {0, 0, width, height};
    g_isFullScreen = fullScreen;
    g_instance = GetModuleHandleA(nullptr);

    WNDCLASSA wc = {};
    // CS_OWNDC gives the window one device context for its whole life, so the pixel format and
    // rendering context stay tied to it.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = ChartWindowProc;
    wc.hInstance = g_instance;
    wc.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = ClassName;
    if (!RegisterClassA(&wc)) {
        MessageBoxA(nullptr, "Failed To Register The Window Class.", "ERROR",
                    MB_OK | MB_ICONEXCLAMATION);
        return false;
    }

    // Comes before the styles are chosen, since it may turn full screen off.
    if (g_isFullScreen && !EnterFullScreenMode(width, height, colorBits)) return false;

    DWORD exStyle;
    DWORD style;
    if (g_isFullScreen) {
        exStyle = WS_EX_APPWINDOW;
        style = WS_POPUP;
        // ShowCursor keeps a count; CloseChartWindow balances this decrement.
        ShowCursor(FALSE);
    } else {
        exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
        style = WS_OVERLAPPEDWINDOW;
    }
    // Grows the rectangle from the client size to the outer size, so borders and caption do not
    // eat into the chart. A popup has neither and stays at width x height.
    AdjustWindowRectEx(&WindowRect, style, FALSE, exStyle);

    // ChartWindowProc already receives messages such as WM_CREATE during this call, before
    // g_window is assigned.
    g_window =
        CreateWindowExA(exStyle, ClassName, title, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                        WindowRect.right - WindowRect.left, WindowRect.bottom - WindowRect.top,
                        nullptr, nullptr, g_instance, nullptr);
    if (!g_window) return Fail("Window Creation Error.");

    if (!s_pixelFormatFilled) FillPixelFormat(colorBits);

    g_deviceContext = GetDC(g_window);
    if (!g_deviceContext) return Fail("Can't Create A GL Device Context.");
    const int format = ChoosePixelFormat(g_deviceContext, &s_pixelFormat);
    if (!format) return Fail("Can't Find A Suitable PixelFormat.");
    // A window's pixel format can be set only once, and it must be set before wglCreateContext.
    if (!SetPixelFormat(g_deviceContext, format, &s_pixelFormat))
        return Fail("Can't Set The PixelFormat.");
    g_renderContext = wglCreateContext(g_deviceContext);
    if (!g_renderContext) return Fail("Can't Create A GL Rendering Context.");
    if (!wglMakeCurrent(g_deviceContext, g_renderContext))
        return Fail("Can't Activate The GL Rendering Context.");

    ShowWindow(g_window, SW_SHOW);
    SetForegroundWindow(g_window);
    SetFocus(g_window);
    // OpenGL calls need a current context, so these two follow wglMakeCurrent.
    ResizeViewport(width, height);
    if (!InitRenderState()) return Fail("Initialization Failed.");
    return true;
}

// Every handle is cleared once released, so a later teardown never acts on a stale one.
void CloseChartWindow() {
    if (g_isFullScreen) {
        // A null mode returns to the one stored in the registry, undoing the temporary change.
        ChangeDisplaySettingsA(nullptr, 0);
        ShowCursor(TRUE);
    }
    if (g_renderContext) {
        if (!wglMakeCurrent(nullptr, nullptr)) Report("Release Of DC And RC Failed.");
        if (!wglDeleteContext(g_renderContext)) Report("Release Rendering Context Failed.");
        g_renderContext = nullptr;
    }
    // ReleaseDC needs the window handle, so this precedes DestroyWindow.
    if (g_deviceContext && !ReleaseDC(g_window, g_deviceContext))
        Report("Release Device Context Failed.");
    g_deviceContext = nullptr;
    if (g_window && !DestroyWindow(g_window)) Report("Could Not Release hWnd.");
    g_window = nullptr;
    // Possible only once the class has no window left. While the name stays registered, the next
    // RegisterClassA with it would fail.
    if (!UnregisterClassA(ClassName, g_instance)) {
        Report("Could Not Unregister Class.");
        g_instance = nullptr;
    }
}
