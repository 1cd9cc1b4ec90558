// The process entry of the web build: it listens to the page, runs the program's WinMain as
// Windows' start-up would, and then leaves nothing of it running on the page.
#include <emscripten.h>

#include "platform/web/web_platform.h"

// The page shows that the program has ended and how to start it again.
EM_JS(void, web_program_ended, (int exitCode), {
    document.dispatchEvent(new CustomEvent("kinora-ended", {detail : {exitCode : exitCode}}));
});

int main() {
    WebStartMessageQueue();
    WebListenToKeys();
    WebListenToVisibility();
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, 0);
    WebStopListening();
    web_program_ended(exitCode);
    return exitCode;
}
