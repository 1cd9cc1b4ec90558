/*
 * Scales an RGB picture with pixman, by nearest or bilinear filtering. The bytes are packed into
 * 32-bit pixels, composited once through a scaling transform into a target of the new size, and
 * unpacked to three bytes a pixel again.
 */
#include "tests/e2e_linux/compositor_scaling.h"

#include <pixman.h>

#include <cstddef>

namespace {
std::vector<uint32_t> Xrgb(const std::vector<uint8_t>& rgb) {
    // Red 1, green 2, blue 3 pack to 0x010203; the top byte stays 0.
    std::vector<uint32_t> pixels(rgb.size() / 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    return pixels;
}
}  // namespace

std::vector<uint8_t> ScaledPicture(const std::vector<uint8_t>& rgb, int width, int height,
                                   int toWidth, int toHeight, ScaleFilter filter) {
    std::vector<uint32_t> from = Xrgb(rgb);
    std::vector<uint32_t> to(size_t(toWidth) * toHeight);
    // Both images work on the vectors' memory without owning it, so the vectors must outlive them.
    // The stride is in bytes, four a pixel.
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, from.data(), width * 4);
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, toWidth, toHeight, to.data(), toWidth * 4);
    // From the output's pixels to the picture's, as Weston's renderer maps them; a bilinear
    // filter reads the edge pixels past the edge, as OpenGL's CLAMP_TO_EDGE does.
    pixman_transform_t toSource;
    // Source size over target size: going from 640 to 1280 wide steps 0.5 source pixels per output
    // pixel.
    pixman_transform_init_scale(&toSource, pixman_double_to_fixed(double(width) / toWidth),
                                pixman_double_to_fixed(double(height) / toHeight));
    pixman_image_set_transform(source, &toSource);
    const bool nearest = filter == ScaleFilter::Nearest;
    pixman_image_set_filter(source, nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                            nullptr, 0);
    pixman_image_set_repeat(source, nearest ? PIXMAN_REPEAT_NONE : PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, toWidth,
                             toHeight);
    pixman_image_unref(source);
    pixman_image_unref(target);
    std::vector<uint8_t> scaled(to.size() * 3);
    for (size_t i = 0; i < to.size(); ++i) {
        scaled[i * 3] = uint8_t(to[i] >> 16);
        scaled[i * 3 + 1] = uint8_t(to[i] >> 8);
        scaled[i * 3 + 2] = uint8_t(to[i]);
    }
    return scaled;
}
