#pragma once

// The landmarks of a program's picture, checked in whatever buffer a test level reads it into:
// offscreen Mesa, the X screen, a screen under Wine, a page's canvas.
#include <cstdint>
#include <string>
#include <vector>

#include "chart/variants.h"

// Rows from the top, 3 (RGB) or 4 (RGBA) bytes a pixel, rows packed.
struct PictureView {
    const uint8_t* pixels;
    int width;
    int height;
    int bytesPerPixel;
};

enum class PictureColor { Black, Yellow, White, Other };

// The colour of a pixel; outside the picture is black, as the view clips.
PictureColor ColorAt(const PictureView& picture, int column, int row);
// Whether a pixel within `reach` of (column, row) has that colour.
bool ColorNear(const PictureView& picture, int column, int row, PictureColor color, int reach = 1);

// What is wrong with the picture of a chart of that variant, one sentence a fault; empty when
// each curve peaks in yellow where the 45-degree projection puts it, the sky above the curves is
// black and both axes have the colour of the frame: white in a context's first, yellow after.
std::vector<std::string> PictureFaults(const ChartVariant& variant, const PictureView& picture,
                                       PictureColor axisColor);
