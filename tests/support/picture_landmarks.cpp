#include "tests/support/picture_landmarks.h"

#include <cstdio>

#include "tests/support/chart_projection.h"

namespace {
const char* NameOf(PictureColour colour) {
    switch (colour) {
        case PictureColour::Black:
            return "black";
        case PictureColour::Yellow:
            return "yellow";
        case PictureColour::White:
            return "white";
        default:
            return "another colour";
    }
}

std::string Fault(const char* format, double a, int column, int row) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, column, row);
    return text;
}
}  // namespace

PictureColour ColourAt(const PictureView& picture, int column, int row) {
    if (column < 0 || row < 0 || column >= picture.width || row >= picture.height)
        return PictureColour::Black;
    const uint8_t* px =
        picture.pixels + (size_t(row) * picture.width + column) * picture.bytesPerPixel;
    if (px[0] == 0 && px[1] == 0 && px[2] == 0) return PictureColour::Black;
    if (px[0] == 255 && px[1] == 255 && px[2] == 0) return PictureColour::Yellow;
    if (px[0] == 255 && px[1] == 255 && px[2] == 255) return PictureColour::White;
    return PictureColour::Other;
}

bool ColourNear(const PictureView& picture, int column, int row, PictureColour colour, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (ColourAt(picture, column + dx, row + dy) == colour) return true;
    return false;
}

std::vector<std::string> PictureFaults(const ChartVariant& variant, const PictureView& picture,
                                       PictureColour axisColour) {
    std::vector<std::string> faults;
    const int w = picture.width, h = picture.height;
    for (int i = 0; i < variant.curveCount; ++i) {
        const ChartPoint top = HighestPoint(variant.curves[i], variant.firstSpeed);
        const Pixel peak = ProjectChartPoint(top.x, top.y, w, h);
        if (!ColourNear(picture, peak.column, peak.row, PictureColour::Yellow))
            faults.push_back(Fault("no yellow at the %g K peak (%d, %d)",
                                   variant.curves[i].temperatureK, peak.column, peak.row));
    }
    const Pixel sky = ProjectChartPoint(5.5f, 4.0f, w, h);
    const PictureColour skyColour = ColourAt(picture, sky.column, sky.row);
    if (skyColour != PictureColour::Black)
        faults.push_back(std::string("the sky at (") + std::to_string(sky.column) + ", " +
                         std::to_string(sky.row) + ") is " + NameOf(skyColour) + ", not black");
    // On the density axis, and on the speed axis where every curve is above it.
    const struct {
        const char* name;
        float x, y;
    } axes[] = {{"density", 0, 3}, {"speed", 0.3f, 0}};
    for (const auto& axis : axes) {
        const Pixel on = ProjectChartPoint(axis.x, axis.y, w, h);
        if (!ColourNear(picture, on.column, on.row, axisColour))
            faults.push_back(std::string("the ") + axis.name + " axis at (" +
                             std::to_string(on.column) + ", " + std::to_string(on.row) +
                             ") is not " + NameOf(axisColour));
    }
    return faults;
}
