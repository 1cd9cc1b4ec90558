#pragma once

#include <cstdint>
#include <vector>

// A real Mesa context that renders into memory (llvmpipe, single-threaded: bit-identical runs).
struct OffscreenPicture {
    int width;
    int height;
    std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

// Creates a fresh context of that size and makes it current; false when Mesa refuses.
bool OpenOffscreenContext(int width, int height);
void CloseOffscreenContext();
// Finishes the drawing and copies the picture out, top row first.
OffscreenPicture ReadOffscreenPicture();
