/*
 * Turns SDL's key codes into Windows virtual-key codes: letters, digits and F1 to F12 by their
 * offset within a run, the other keys one by one.
 */
#include "platform/sdl/sdl_platform.h"

WPARAM SdlVirtualKey(SDL_Keycode key) {
    // The virtual-key codes of letters and digits are their upper-case ASCII codes.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    // Both sets number F1 to F12 consecutively, so F11 becomes VK_F1 + 10. SDL's F13 does not
    // follow its F12, so the run ends here.
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    switch (key) {
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_RETURN:
            return VK_RETURN;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        // Left and right share one code, so the caller cannot tell the sides apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return VK_MENU;
    }
    // No virtual key has the code 0, so it marks a key without a translation.
    return 0;
}
