/*
 * Holds two lists that produce nothing until a user passes in a macro taking an expression and a
 * value, which is then applied to each entry in turn. Entries follow one another with no
 * separator, so that macro must supply its own semicolon or comma. The names are looked up where a
 * list is expanded, so their declarations must be visible there, not here. Values range from -2 to
 * 0x80000000, so a macro that stores them in one type needs more than 32 bits. A new entry needs a
 * backslash after it unless it ends the list.
 */
#pragma once

// The values and layouts of the Win32 names the program and its implementations use, as the
// platform defines them. Our subset is checked against this table by the unit tests, and the
// platform's own headers are checked against it by the Windows cross build (win32_facts_check),
// so the table cannot simply restate our subset. Each entry is FACT(expression, value).
#define KINORA_WIN32_CONSTANTS(FACT)      \
    FACT(WM_CREATE, 0x0001)               \
    FACT(WM_DESTROY, 0x0002)              \
    FACT(WM_SIZE, 0x0005)                 \
    FACT(WM_ACTIVATE, 0x0006)             \
    FACT(WM_CLOSE, 0x0010)                \
    FACT(WM_QUIT, 0x0012)                 \
    FACT(WM_KEYDOWN, 0x0100)              \
    FACT(WM_KEYUP, 0x0101)                \
    FACT(WM_SYSKEYDOWN, 0x0104)           \
    FACT(WM_SYSKEYUP, 0x0105)             \
    FACT(WM_SYSCOMMAND, 0x0112)           \
    FACT(SC_SCREENSAVE, 0xF140)           \
    FACT(SC_MONITORPOWER, 0xF170)         \
    FACT(VK_BACK, 0x08)                   \
    FACT(VK_TAB, 0x09)                    \
    FACT(VK_RETURN, 0x0D)                 \
    FACT(VK_SHIFT, 0x10)                  \
    FACT(VK_CONTROL, 0x11)                \
    FACT(VK_MENU, 0x12)                   \
    FACT(VK_ESCAPE, 0x1B)                 \
    FACT(VK_SPACE, 0x20)                  \
    FACT(VK_LEFT, 0x25)                   \
    FACT(VK_UP, 0x26)                     \
    FACT(VK_RIGHT, 0x27)                  \
    FACT(VK_DOWN, 0x28)                   \
    FACT(VK_F1, 0x70)                     \
    FACT(VK_F10, 0x79)                    \
    FACT(WA_INACTIVE, 0)                  \
    FACT(WA_ACTIVE, 1)                    \
    FACT(WA_CLICKACTIVE, 2)               \
    FACT(PM_REMOVE, 1)                    \
    FACT(CS_VREDRAW, 1)                   \
    FACT(CS_HREDRAW, 2)                   \
    FACT(CS_OWNDC, 0x20)                  \
    FACT(WS_POPUP, 0x80000000)            \
    FACT(WS_CLIPSIBLINGS, 0x04000000)     \
    FACT(WS_CLIPCHILDREN, 0x02000000)     \
    FACT(WS_OVERLAPPEDWINDOW, 0x00CF0000) \
    FACT(WS_EX_WINDOWEDGE, 0x100)         \
    FACT(WS_EX_APPWINDOW, 0x40000)        \
    FACT(SW_SHOW, 5)                      \
    FACT(SW_MINIMIZE, 6)                  \
    FACT(SW_RESTORE, 9)                   \
    FACT(MB_OK, 0)                        \
    FACT(MB_YESNO, 4)                     \
    FACT(MB_ICONSTOP, 0x10)               \
    FACT(MB_ICONQUESTION, 0x20)           \
    FACT(MB_ICONEXCLAMATION, 0x30)        \
    FACT(MB_ICONINFORMATION, 0x40)        \
    FACT(MB_ICONMASK, 0xF0)               \
    FACT(IDOK, 1)                         \
    FACT(IDYES, 6)                        \
    FACT(IDNO, 7)                         \
    FACT(DM_BITSPERPEL, 0x40000)          \
    FACT(DM_PELSWIDTH, 0x80000)           \
    FACT(DM_PELSHEIGHT, 0x100000)         \
    FACT(CDS_FULLSCREEN, 4)               \
    FACT(DISP_CHANGE_SUCCESSFUL, 0)       \
    FACT(DISP_CHANGE_FAILED, -1)          \
    FACT(DISP_CHANGE_BADMODE, -2)         \
    FACT(SIZE_RESTORED, 0)                \
    FACT(SIZE_MINIMIZED, 1)               \
    FACT(PFD_DOUBLEBUFFER, 1)             \
    FACT(PFD_DRAW_TO_WINDOW, 4)           \
    FACT(PFD_SUPPORT_OPENGL, 0x20)        \
    FACT(PFD_TYPE_RGBA, 0)                \
    FACT(PFD_MAIN_PLANE, 0)

// Sizes and offsets in bytes, which fix the width of the fields as well as their order. dwFlags at
// 4 and iPixelType at 8 leave four bytes for the flags, and cColorBits at 9 leaves one for the
// pixel type. RECT is four 4-byte numbers: built on an 8-byte long, it would take 32. WCHAR must
// be 2 even where wchar_t is 4. WPARAM and LPARAM follow the pointer size, 4 or 8, so the list
// serves 32-bit and 64-bit builds. The user must have offsetof available; the comma inside its
// parentheses does not split the entry's first argument.
#define KINORA_WIN32_LAYOUTS(FACT)                         \
    FACT(sizeof(DEVMODEA), 156)                            \
    FACT(offsetof(DEVMODEA, dmSize), 36)                   \
    FACT(offsetof(DEVMODEA, dmFields), 40)                 \
    FACT(offsetof(DEVMODEA, dmBitsPerPel), 104)            \
    FACT(offsetof(DEVMODEA, dmPelsWidth), 108)             \
    FACT(offsetof(DEVMODEA, dmPelsHeight), 112)            \
    FACT(offsetof(DEVMODEA, dmDisplayFrequency), 120)      \
    FACT(sizeof(PIXELFORMATDESCRIPTOR), 40)                \
    FACT(offsetof(PIXELFORMATDESCRIPTOR, dwFlags), 4)      \
    FACT(offsetof(PIXELFORMATDESCRIPTOR, iPixelType), 8)   \
    FACT(offsetof(PIXELFORMATDESCRIPTOR, cColorBits), 9)   \
    FACT(offsetof(PIXELFORMATDESCRIPTOR, cDepthBits), 23)  \
    FACT(offsetof(PIXELFORMATDESCRIPTOR, iLayerType), 26)  \
    FACT(offsetof(PIXELFORMATDESCRIPTOR, dwLayerMask), 28) \
    FACT(sizeof(RECT), 16)                                 \
    FACT(sizeof(WCHAR), 2)                                 \
    FACT(sizeof(WPARAM), sizeof(void*))                    \
    FACT(sizeof(LPARAM), sizeof(void*))
