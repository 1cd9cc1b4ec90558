// Renders a program's icon: its curves and axes, drawn by the renderer's own routines in their
// colours, framed for a square on a rounded black tile, and written as a PNG with alpha.
//   render_icon <program> <file.png> <size>
// <program> is a name of TestPrograms (tests/support/programs.h); the usage line lists them.
// The window's perspective frame puts the curves in the bottom of a square, so the icon has its
// own camera: the speed axis across the width, the highest curve point below the top.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/axes.h"
#include "chart/renderer.h"
#include "chart/speed_curve.h"
#include "platform/gl.h"
#include "tests/doubles/offscreen_gl.h"
#include "tests/support/chart_projection.h"
#include "tests/support/programs.h"

namespace {
// Drawn this many times larger and averaged down: smooth lines and corners at every size.
const int Oversampling = 4;

float HighestOf(const ChartVariant& variant) {
    float top = 0;
    for (int i = 0; i < variant.curveCount; ++i)
        top = std::max(top, HighestPoint(variant.curves[i], variant.firstSpeed).y);
    return top;
}

// A black square with rounded corners over the whole viewport, outside it transparent.
void DrawTile() {
    const float radius = 0.36f;  // of the half-width 1
    const int steps = 16;
    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_POLYGON);
    const float centres[4][2] = {{1 - radius, 1 - radius},
                                 {-1 + radius, 1 - radius},
                                 {-1 + radius, -1 + radius},
                                 {1 - radius, -1 + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= steps; ++s) {
            const double angle = (corner + double(s) / steps) * 3.14159265358979323846 / 2;
            glVertex2f(centres[corner][0] + radius * float(std::cos(angle)),
                       centres[corner][1] + radius * float(std::sin(angle)));
        }
    glEnd();
}

// Round joints where two wide segments of a curve meet at an angle.
void DrawJoints(const ChartVariant& variant, float width) {
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPointSize(width);
    glBegin(GL_POINTS);
    for (int i = 0; i < variant.curveCount; ++i) {
        SpeedCurve curve;
        SpeedCurveSegments(variant.curves[i], variant.firstSpeed, curve);
        for (int s = 0; s < curve.count; ++s) {
            const ChartSegment& segment = curve.segments[s];
            glColor3f(segment.color.r, segment.color.g, segment.color.b);
            glVertex2f(segment.to.x, segment.to.y);
        }
    }
    glEnd();
    glDisable(GL_BLEND);
}

void DrawIcon(const ChartVariant& variant, int size) {
    const int big = size * Oversampling;
    glViewport(0, 0, big, big);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    DrawTile();

    // The chart fills the tile less a margin: the speed axis across the width, the highest
    // point of the curves near the top; the density axis runs on out of the frame.
    const int margin = big / 7;
    glViewport(margin, margin, big - 2 * margin, big - 2 * margin);
    glScissor(margin, margin, big - 2 * margin, big - 2 * margin);
    glEnable(GL_SCISSOR_TEST);
    const float top = HighestOf(variant) * 1.06f;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.02 * AxisLength, AxisLength, -0.02 * top, top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    // Lines a person can see at 16 pixels and that stay slim at 256.
    const float width = Oversampling * (1.0f + size / 64.0f);
    glLineWidth(width);
    glColor3f(1.0f, 1.0f, 0.0f);  // the axes' colour after a context's first frame
    DrawAxes();
    for (int i = 0; i < variant.curveCount; ++i)
        DrawSpeedCurve(variant.curves[i].temperatureK, variant.curves[i].molarMassKgPerMol,
                       variant.firstSpeed);
    DrawJoints(variant, width);
    glDisable(GL_SCISSOR_TEST);
}

// Averages each block of Oversampling x Oversampling samples, weighting colour by coverage.
std::vector<uint8_t> Downsample(const OffscreenPicture& big, int size) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < Oversampling; ++dy)
                for (int dx = 0; dx < Oversampling; ++dx) {
                    const uint8_t* p = &big.rgba[(size_t(y * Oversampling + dy) * big.width +
                                                  x * Oversampling + dx) *
                                                 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * double(p[3]);
                    sum[3] += p[3];
                }
            uint8_t* out = &rgba[(size_t(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = sum[3] > 0 ? uint8_t(std::lround(sum[c] / sum[3])) : 0;
            out[3] = uint8_t(std::lround(sum[3] / (Oversampling * Oversampling)));
        }
    return rgba;
}

bool WritePng(const std::vector<uint8_t>& rgba, int size, const char* path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = size;
    image.height = size;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr) != 0;
}
}  // namespace

int main(int argc, char** argv) {
    const TestProgram* program = argc == 4 ? TestProgramNamed(argv[1]) : nullptr;
    const int size = argc == 4 ? std::atoi(argv[3]) : 0;
    if (!program || size <= 0 || size > 1024) {
        std::fprintf(stderr, "usage: %s <%s> <file.png> <size>\n", argv[0],
                     TestProgramNames().c_str());
        return 2;
    }
    const int big = size * Oversampling;
    if (!OpenOffscreenContext(big, big)) {
        std::fprintf(stderr, "%s: no offscreen OpenGL context\n", argv[0]);
        return 1;
    }
    DrawIcon(*program->variant, size);
    const OffscreenPicture picture = ReadOffscreenPicture();
    CloseOffscreenContext();
    if (!WritePng(Downsample(picture, size), size, argv[2])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
