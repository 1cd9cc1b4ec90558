#pragma once

// What the program and the process that shows SDL's box for it (kinora-box) pass each other:
// the box as a request on one descriptor, and the answer as a reply on another.
#include <SDL.h>

#include <string>
#include <vector>

// The descriptors the box's process is given them on, and the display's loss told on.
const int BoxRequestDescriptor = 3;
const int BoxReplyDescriptor = 4;
const int BoxLossDescriptor = 5;

// A box as read back: `box` points into the strings and buttons beside it.
struct SdlBoxRequest {
    std::string title, message;
    std::vector<std::string> texts;
    std::vector<SDL_MessageBoxButtonData> buttons;
    SDL_MessageBoxData box;
};

// The box's flags, texts and buttons (no window, no colour scheme: the program's boxes have
// none); false where they could not all be written or read.
bool SdlWriteBoxRequest(int descriptor, const SDL_MessageBoxData& box);
bool SdlReadBoxRequest(int descriptor, SdlBoxRequest* request);

// SDL_ShowMessageBox's result and button, and SDL's words after it.
struct SdlBoxReply {
    int result;
    int button;
    char error[256];
};
