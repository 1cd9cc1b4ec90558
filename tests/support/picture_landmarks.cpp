/*
 * Compares a picture with the chart it should show at a few projected points instead of pixel by
 * pixel. PictureFaults projects each landmark for the picture's own size, looks up its colour
 * through ColorAt or ColorNear, and collects a sentence for each mismatch, so one run reports them
 * all.
 */
#include "tests/support/picture_landmarks.h"

#include <cstdio>

#include "tests/support/chart_projection.h"

namespace {
const char* NameOf(PictureColor color) {
    switch (color) {
        case PictureColor::Black:
            return "black";
        case PictureColor::Yellow:
            return "yellow";
        case PictureColor::White:
            return "white";
        default:
            return "another colour";
    }
}

// The format must take a double and then two ints, in that order; text beyond 159 characters is
// cut off.
std::string Fault(const char* format, double a, int column, int row) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, column, row);
    return text;
}
}  // namespace

PictureColor ColorAt(const PictureView& picture, int column, int row) {
    if (column < 0 || row < 0 || column >= picture.width || row >= picture.height)
        return PictureColor::Black;
    // Widening the row first keeps the offset out of int arithmetic. At width 640 and 4 bytes a
    // pixel, column 2 of row 1 starts at (640 + 2) * 4 = 2568. A fourth byte is not looked at.
    const uint8_t* px =
        picture.pixels + (size_t(row) * picture.width + column) * picture.bytesPerPixel;
    if (px[0] == 0 && px[1] == 0 && px[2] == 0) return PictureColor::Black;
    if (px[0] == 255 && px[1] == 255 && px[2] == 0) return PictureColor::Yellow;
    if (px[0] == 255 && px[1] == 255 && px[2] == 255) return PictureColor::White;
    return PictureColor::Other;
}

bool ColorNear(const PictureView& picture, int column, int row, PictureColor color, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (ColorAt(picture, column + dx, row + dy) == color) return true;
    return false;
}

std::vector<std::string> PictureFaults(const ChartVariant& variant, const PictureView& picture,
                                       PictureColor axisColor) {
    std::vector<std::string> faults;
    const int w = picture.width, h = picture.height;
    for (int i = 0; i < variant.curveCount; ++i) {
        const ChartPoint top = HighestPoint(variant.curves[i], variant.firstSpeed);
        const Pixel peak = ProjectChartPoint(top.x, top.y, w, h);
        if (!ColorNear(picture, peak.column, peak.row, PictureColor::Yellow))
            faults.push_back(Fault("no yellow at the %g K peak (%d, %d)",
                                   variant.curves[i].temperatureK, peak.column, peak.row));
    }
    // At 640 by 480 this is column 561, row 46. The exact pixel is tested, since a search of its
    // neighbours would accept black beside a lit pixel.
    const Pixel sky = ProjectChartPoint(5.5f, 4.0f, w, h);
    const PictureColor skyColor = ColorAt(picture, sky.column, sky.row);
    if (skyColor != PictureColor::Black)
        faults.push_back(std::string("the sky at (") + std::to_string(sky.column) + ", " +
                         std::to_string(sky.row) + ") is " + NameOf(skyColor) + ", not black");
    // On the density axis, and on the speed axis where every curve is above it.
    const struct {
        const char* name;
        float x, y;
    } axes[] = {{"density", 0, 3}, {"speed", 0.3f, 0}};
    // At 640 by 480 the points are (30, 143) and (59, 433). Keeping clear of the curves matters
    // because these are yellow as well and could pass for a yellow axis.
    for (const auto& axis : axes) {
        const Pixel on = ProjectChartPoint(axis.x, axis.y, w, h);
        if (!ColorNear(picture, on.column, on.row, axisColor))
            faults.push_back(std::string("the ") + axis.name + " axis at (" +
                             std::to_string(on.column) + ", " + std::to_string(on.row) +
                             ") is not " + NameOf(axisColor));
    }
    return faults;
}
