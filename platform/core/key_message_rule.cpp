/*
 * Works out the message and lParam for a key event. The scan code comes from ranges for digits and
 * function keys, then the letter rows, then the table of named keys; CoreKeyParam packs it into
 * lParam from bit 16 up.
 */
#include "platform/core/rules.h"

namespace {
const int Extended = 0x100;  // bit 24 of lParam, shifted down by 16

struct KeyScanCode {
    WPARAM key;
    int scanCode;
};

const KeyScanCode Named[] = {
    {VK_ESCAPE, 0x01},
    {VK_BACK, 0x0E},
    {VK_TAB, 0x0F},
    {VK_RETURN, 0x1C},
    {VK_CONTROL, 0x1D},
    {VK_SHIFT, 0x2A},
    {VK_MENU, 0x38},
    {VK_SPACE, 0x39},
    {VK_UP, 0x48 | Extended},
    {VK_LEFT, 0x4B | Extended},
    {VK_RIGHT, 0x4D | Extended},
    {VK_DOWN, 0x50 | Extended},
};

// The letters by their place on the keyboard's three rows.
const char Rows[][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
const int RowStarts[] = {0x10, 0x1E, 0x2C};
}  // namespace

int CoreScanCode(WPARAM key) {
    if (key >= '1' && key <= '9') return 0x02 + static_cast<int>(key - '1');
    if (key == '0') return 0x0B;
    if (key >= VK_F1 && key <= VK_F1 + 9) return 0x3B + static_cast<int>(key - VK_F1);
    if (key == VK_F1 + 10) return 0x57;  // F11
    if (key == VK_F1 + 11) return 0x58;  // F12
    // 'S' is row 1, column 1, so 0x1E + 1 = 0x1F.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; Rows[row][column]; ++column)
            if (key == static_cast<WPARAM>(Rows[row][column])) return RowStarts[row] + column;
    for (const KeyScanCode& named : Named)
        if (named.key == key) return named.scanCode;
    // A key with no entry gets 0, and its lParam is still built.
    return 0;
}

UINT CoreKeyMessage(WPARAM key, bool down, bool altHeld) {
    // F10 counts as a system key even without Alt.
    const bool system = altHeld || key == VK_F10;
    return system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
}

LPARAM CoreKeyParam(WPARAM key, bool down, bool repeat) {
    // The low word is a repeat count of 1. VK_LEFT pressed gives 0x014B0001, the Extended flag
    // landing in bit 24; VK_ESCAPE released gives 0xC0010001.
    DWORD lParam = 1 | static_cast<DWORD>(CoreScanCode(key)) << 16;
    if (repeat || !down) lParam |= 1u << 30;  // it was down before
    if (!down) lParam |= 1u << 31;            // it is being released
    return static_cast<LPARAM>(lParam);
}
