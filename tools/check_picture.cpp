// Checks a picture of a program's chart, from any level or any renderer, for its landmarks: each
// curve's peak where the 45-degree projection puts it, the black sky above the curves, both axes
// yellow (white with --first-frame: a new context's first frame).
//   check_picture <program> <file.png> [--first-frame]
//   check_picture <program> <file.rgba|file.rgb> <width> <height> [--first-frame]
// <program> is a name of TestPrograms (tests/support/programs.h); the usage line lists them.
// A raw file holds its rows from the top, 4 (.rgba) or 3 (.rgb) bytes a pixel. Each fault is
// printed; the exit code is 0 without faults, 1 with, 2 when the picture cannot be read.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/picture_landmarks.h"
#include "tests/support/programs.h"

namespace {
struct Picture {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, bytesPerPixel = 0;
};

bool EndsWith(const std::string& text, const char* end) {
    const size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

bool ReadPng(const char* path, Picture* picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGB;
    picture->width = image.width;
    picture->height = image.height;
    picture->bytesPerPixel = 3;
    picture->pixels.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture->pixels.data(), 0, nullptr) != 0;
}

bool ReadRaw(const char* path, int bytesPerPixel, int width, int height, Picture* picture) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    picture->width = width;
    picture->height = height;
    picture->bytesPerPixel = bytesPerPixel;
    picture->pixels.resize(size_t(width) * height * bytesPerPixel);
    const bool whole = std::fread(picture->pixels.data(), 1, picture->pixels.size(), file) ==
                           picture->pixels.size() &&
                       std::fgetc(file) == EOF;
    std::fclose(file);
    return whole;
}

int Usage(const char* self) {
    const std::string programs = TestProgramNames();
    std::fprintf(stderr,
                 "usage: %s <%s> <file.png> [--first-frame]\n"
                 "       %s <program> <file.rgba|file.rgb> <width> <height> [--first-frame]\n",
                 self, programs.c_str(), self);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    bool firstFrame = false;
    std::vector<const char*> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--first-frame") == 0)
            firstFrame = true;
        else
            args.push_back(argv[i]);
    }
    const TestProgram* program = args.size() >= 2 ? TestProgramNamed(args[0]) : nullptr;
    if (!program) return Usage(argv[0]);
    const std::string path = args[1];
    Picture picture;
    bool read = false;
    if (EndsWith(path, ".png") && args.size() == 2) {
        read = ReadPng(path.c_str(), &picture);
    } else if ((EndsWith(path, ".rgba") || EndsWith(path, ".rgb")) && args.size() == 4) {
        const int width = std::atoi(args[2]), height = std::atoi(args[3]);
        if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return Usage(argv[0]);
        read = ReadRaw(path.c_str(), EndsWith(path, ".rgba") ? 4 : 3, width, height, &picture);
    } else {
        return Usage(argv[0]);
    }
    if (!read) {
        std::fprintf(stderr, "%s: cannot read %s as a picture of that size\n", argv[0],
                     path.c_str());
        return 2;
    }
    const std::vector<std::string> faults =
        PictureFaults(*program->variant,
                      {picture.pixels.data(), picture.width, picture.height, picture.bytesPerPixel},
                      firstFrame ? PictureColor::White : PictureColor::Yellow);
    for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
    if (faults.empty())
        std::printf("%s: the %dx%d picture of %s shows its landmarks\n", path.c_str(),
                    picture.width, picture.height, program->name);
    return faults.empty() ? 0 : 1;
}
