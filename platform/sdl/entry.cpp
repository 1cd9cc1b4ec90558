// The process entry of the SDL2 build: it finds a real display, then runs the program's
// WinMain as Windows' start-up would.
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_platform.h"

int main(int, char** argv) {
    // A close request of the only window is the program's own business (WM_CLOSE).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: no display to show the chart on: %s\n", argv[0], SDL_GetError());
        return 1;
    }
    // The program must be seen: SDL's offscreen and dummy drivers show nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        std::fprintf(stderr, "%s: no display to show the chart on (video driver %s)\n", argv[0],
                     driver ? driver : "none");
        SDL_Quit();
        return 1;
    }
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, 0);
    SDL_Quit();
    return exitCode;
}
