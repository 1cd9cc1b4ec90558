#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

#include "platform/win32.h"

// Layouts and values the program relies on; our own subset must match the platform's.
TEST(Win32Facts, RecordSizesAndTheFieldsTheProgramFills) {
    EXPECT_EQ(sizeof(DEVMODEA), 156u);
    EXPECT_EQ(offsetof(DEVMODEA, dmSize), 36u);
    EXPECT_EQ(offsetof(DEVMODEA, dmFields), 40u);
    EXPECT_EQ(offsetof(DEVMODEA, dmBitsPerPel), 104u);
    EXPECT_EQ(offsetof(DEVMODEA, dmPelsWidth), 108u);
    EXPECT_EQ(offsetof(DEVMODEA, dmPelsHeight), 112u);
    EXPECT_EQ(offsetof(DEVMODEA, dmDisplayFrequency), 120u);
    EXPECT_EQ(sizeof(PIXELFORMATDESCRIPTOR), 40u);
    EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, dwFlags), 4u);
    EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, iPixelType), 8u);
    EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, cColorBits), 9u);
    EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, cDepthBits), 23u);
    EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, iLayerType), 26u);
    EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, dwLayerMask), 28u);
    EXPECT_EQ(sizeof(RECT), 16u);
    EXPECT_EQ(sizeof(WCHAR), 2u);
    EXPECT_EQ(sizeof(WPARAM), sizeof(void*));
    EXPECT_EQ(sizeof(LPARAM), sizeof(void*));
}

struct Fact {
    const char* name;
    unsigned long long value;
    unsigned long long expected;
};

void PrintTo(const Fact& fact, std::ostream* out) { *out << fact.name; }

class Win32Values : public testing::TestWithParam<Fact> {};

TEST_P(Win32Values, AreThePlatformsOwn) {
    EXPECT_EQ(GetParam().value, GetParam().expected) << GetParam().name;
}

#define FACT(name, expected) \
    Fact { #name, static_cast < unsigned long long>(name), expected }

INSTANTIATE_TEST_SUITE_P(
    Constants, Win32Values,
    testing::Values(
        FACT(WM_CREATE, 0x0001), FACT(WM_DESTROY, 0x0002), FACT(WM_SIZE, 0x0005),
        FACT(WM_ACTIVATE, 0x0006), FACT(WM_CLOSE, 0x0010), FACT(WM_QUIT, 0x0012),
        FACT(WM_KEYDOWN, 0x0100), FACT(WM_KEYUP, 0x0101), FACT(WM_SYSKEYDOWN, 0x0104),
        FACT(WM_SYSKEYUP, 0x0105), FACT(WM_SYSCOMMAND, 0x0112), FACT(SC_SCREENSAVE, 0xF140),
        FACT(SC_MONITORPOWER, 0xF170), FACT(VK_ESCAPE, 0x1B), FACT(VK_F1, 0x70), FACT(PM_REMOVE, 1),
        FACT(CS_VREDRAW, 1), FACT(CS_HREDRAW, 2), FACT(CS_OWNDC, 0x20), FACT(WS_POPUP, 0x80000000),
        FACT(WS_CLIPSIBLINGS, 0x04000000), FACT(WS_CLIPCHILDREN, 0x02000000),
        FACT(WS_OVERLAPPEDWINDOW, 0x00CF0000), FACT(WS_EX_WINDOWEDGE, 0x100),
        FACT(WS_EX_APPWINDOW, 0x40000), FACT(SW_SHOW, 5), FACT(SW_MINIMIZE, 6), FACT(SW_RESTORE, 9),
        FACT(MB_OK, 0), FACT(MB_YESNO, 4), FACT(MB_ICONSTOP, 0x10), FACT(MB_ICONQUESTION, 0x20),
        FACT(MB_ICONEXCLAMATION, 0x30), FACT(MB_ICONINFORMATION, 0x40), FACT(IDOK, 1),
        FACT(IDYES, 6), FACT(IDNO, 7), FACT(DM_BITSPERPEL, 0x40000), FACT(DM_PELSWIDTH, 0x80000),
        FACT(DM_PELSHEIGHT, 0x100000), FACT(CDS_FULLSCREEN, 4), FACT(DISP_CHANGE_SUCCESSFUL, 0),
        FACT(PFD_DOUBLEBUFFER, 1), FACT(PFD_DRAW_TO_WINDOW, 4), FACT(PFD_SUPPORT_OPENGL, 0x20),
        FACT(PFD_TYPE_RGBA, 0), FACT(PFD_MAIN_PLANE, 0),
        FACT(reinterpret_cast<uintptr_t>(IDI_WINLOGO), 32517),
        FACT(reinterpret_cast<uintptr_t>(IDC_ARROW), 32512)),
    [](const testing::TestParamInfo<Fact>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(Win32Facts, WordHalvesOfAParameter) {
    EXPECT_EQ(LOWORD(0x01E00280), 0x280);
    EXPECT_EQ(HIWORD(0x01E00280), 0x1E0);
    EXPECT_EQ(HIWORD(0x00010000), 1);
}
