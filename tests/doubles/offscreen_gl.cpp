/*
 * Renders GL into memory through OSMesa and hands the result out as an RGBA picture. Opening
 * replaces the previous context and sizes the shared buffer; reading depends on that buffer and
 * its size, so it comes after a successful open and before the close.
 */
#include "tests/doubles/offscreen_gl.h"

#include <GL/osmesa.h>

#include <cstdlib>
#include <cstring>

namespace {
OSMesaContext s_context = nullptr;
std::vector<uint8_t> s_buffer;
int s_width = 0;
int s_height = 0;
}  // namespace

bool OpenOffscreenContext(int width, int height) {
    // llvmpipe on one thread draws the same pixels on every run.
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LP_NUM_THREADS", "0", 1);
    CloseOffscreenContext();
    s_context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    if (!s_context) return false;
    s_width = width;
    s_height = height;
    // Mesa draws straight into this memory, so the vector must not be resized while the context is
    // current.
    s_buffer.assign(size_t(width) * height * 4, 0);
    return OSMesaMakeCurrent(s_context, s_buffer.data(), GL_UNSIGNED_BYTE, width, height);
}

void CloseOffscreenContext() {
    if (s_context) OSMesaDestroyContext(s_context);
    s_context = nullptr;
}

OffscreenPicture ReadOffscreenPicture() {
    glFinish();
    OffscreenPicture picture{s_width, s_height, std::vector<uint8_t>(s_buffer.size())};
    const size_t row = size_t(s_width) * 4;
    for (int y = 0; y < s_height; ++y)  // the buffer's first row is the bottom one
        std::memcpy(&picture.rgba[y * row], &s_buffer[(s_height - 1 - y) * row], row);
    return picture;
}
