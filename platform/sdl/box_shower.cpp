// kinora-box: shows SDL's box for a program of the SDL layer (box_process.cpp), which starts it
// with the box on descriptor 3 and the name of its video driver. It answers on descriptor 4, and
// writes a byte on descriptor 5 where the X display's connection breaks. A fresh program, so SDL
// and Xlib start here as in any other, whatever the program that asked was doing.
#include <X11/Xlib.h>
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/box_request.h"
#include "platform/sdl/sdl_platform.h"

namespace {
// Xlib calls this for any connection of the process that breaks, SDL's box's own too (SDL shows
// it from a process of its own, which inherits this); it must not return.
int ConnectionLost(Display*) {
    const char byte = 0;
    if (write(BoxLossDescriptor, &byte, 1) < 0) {
    }
    _exit(1);
}

void Send(const SdlBoxReply& reply) {
    const char* from = reinterpret_cast<const char*>(&reply);
    for (size_t sent = 0; sent < sizeof reply;) {
        const ssize_t n = write(BoxReplyDescriptor, from + sent, sizeof reply - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += size_t(n);
    }
}
}  // namespace

int main(int argc, char** argv) {
    SdlBoxRequest request;
    if (argc != 2 || !SdlReadBoxRequest(BoxRequestDescriptor, &request)) {
        std::fprintf(stderr, "kinora-box: no box on descriptor 3; the Kinora programs start it\n");
        return 2;
    }
    // SDL's box is the video driver's own where it has one: the program's driver, as it was set
    // up there.
    SdlUseNamedXScreen();
    SdlBoxReply reply = {};
    reply.result = SDL_VideoInit(*argv[1] ? argv[1] : nullptr);
    XSetIOErrorHandler(ConnectionLost);
    if (reply.result == 0) reply.result = SdlShowBoxInUtf8Locale(request.box, &reply.button);
    std::strncpy(reply.error, SDL_GetError(), sizeof reply.error - 1);
    Send(reply);
    // The display's connection goes with the process, and SDL's helper with its group.
    _exit(0);
}
