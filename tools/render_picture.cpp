// Renders a program's picture with the real renderer on offscreen Mesa and writes it as PNG.
//   render_picture <program> <file.png> [width height]
// <program> is a name of TestPrograms (tests/support/programs.h); the usage line lists them.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chart/renderer.h"
#include "tests/doubles/offscreen_gl.h"
#include "tests/support/programs.h"

namespace {
bool WritePng(const OffscreenPicture& picture, const char* path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    // The clear colour's alpha is one half; the picture people see is opaque.
    std::vector<uint8_t> rgb(size_t(picture.width) * picture.height * 3);
    for (size_t i = 0, n = rgb.size() / 3; i < n; ++i)
        std::memcpy(&rgb[i * 3], &picture.rgba[i * 4], 3);
    return png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
}
}  // namespace

int main(int argc, char** argv) {
    const TestProgram* program = argc >= 3 ? TestProgramNamed(argv[1]) : nullptr;
    const int width = argc >= 5 ? std::atoi(argv[3]) : 640;
    const int height = argc >= 5 ? std::atoi(argv[4]) : 480;
    if (!program || width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        std::fprintf(stderr, "usage: %s <%s> <file.png> [width height]\n", argv[0],
                     TestProgramNames().c_str());
        return 2;
    }
    if (!OpenOffscreenContext(width, height)) {
        std::fprintf(stderr, "%s: no offscreen OpenGL context\n", argv[0]);
        return 1;
    }
    ResizeViewport(width, height);
    InitRenderState();
    // The first frame of a context has white axes; people see the rest.
    RenderFrame(*program->variant);
    RenderFrame(*program->variant);
    const OffscreenPicture picture = ReadOffscreenPicture();
    CloseOffscreenContext();
    if (!WritePng(picture, argv[2])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
