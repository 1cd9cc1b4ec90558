#include <cstring>

#include "platform/sdl/sdl_platform.h"

namespace {
bool s_hasPendingMode = false;
SDL_DisplayMode s_pendingMode;
}  // namespace

bool SdlPendingDisplayMode(SDL_DisplayMode* mode) {
    if (s_hasPendingMode) *mode = s_pendingMode;
    return s_hasPendingMode;
}

CoreDisplayMode LayerDisplayMode() {
    SDL_DisplayMode current;
    if (SDL_GetCurrentDisplayMode(0, &current) != 0) {
        SdlReportHostFailure("the display's mode could not be read");
        return CoreDisplayMode{0, 0, 0};
    }
    return CoreDisplayMode{DWORD(current.w), DWORD(current.h),
                           DWORD(SDL_BITSPERPIXEL(current.format))};
}

// A mode is granted only when the display offers its width and height. Depth is not matched:
// X displays rarely offer 16-bit modes, so the display's own depth serves every request.
// SDL switches the mode when the next full-screen window appears and restores it when that
// window leaves full screen or is destroyed. On X11, where the mode is the display's, the keeper
// is started first: it gives the desktop its own mode back however the program ends.
// On an X screen other than 0 the layer sets the mode itself (x_screen_mode.cpp).
LONG LayerChangeDisplayMode(const CoreDisplayMode& mode) {
    if (SdlOnNamedXScreen()) return SdlChangeXScreenMode(mode);
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode offered;
        if (SDL_GetDisplayMode(0, i, &offered) != 0) continue;
        if (offered.w == static_cast<int>(mode.width) &&
            offered.h == static_cast<int>(mode.height)) {
            const char* driver = SDL_GetCurrentVideoDriver();
            if (driver && std::strcmp(driver, "x11") == 0) SdlStartModeKeeper();
            s_pendingMode = offered;
            s_hasPendingMode = true;
            return DISP_CHANGE_SUCCESSFUL;
        }
    }
    CoreReportFailure("ChangeDisplaySettingsA: the display offers no mode of %lu x %lu pixels",
                      static_cast<unsigned long>(mode.width),
                      static_cast<unsigned long>(mode.height));
    return DISP_CHANGE_BADMODE;
}

void LayerRestoreDisplayMode() {
    s_hasPendingMode = false;
    SdlRestoreXScreenMode();
}
