/*
 * Renders each program's chart into an offscreen context and checks the pixels against positions
 * computed separately from chart coordinates. A case takes its variant from the TestPrograms
 * table, Draw returns the last frame rendered in a context of its own, and the checks look up
 * colours at projected points. As no context outlives its Draw call, the number of frames asked
 * for decides whether white or yellow axes are expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart/renderer.h"
#include "chart/speed_curve.h"
#include "chart/variants.h"
#include "tests/doubles/offscreen_gl.h"
#include "tests/support/chart_projection.h"
#include "tests/support/picture_landmarks.h"
#include "tests/support/programs.h"

namespace {
using Color = PictureColor;

// The view borrows the pixels, so it must not outlive the picture; 4 is the byte count of an RGBA
// pixel.
PictureView ViewOf(const OffscreenPicture& p) { return {p.rgba.data(), p.width, p.height, 4}; }

Color At(const OffscreenPicture& p, int column, int row) { return ColorAt(ViewOf(p), column, row); }

// Accepts the colour anywhere in the 3 by 3 block around the pixel, so a line drawn one pixel off
// the projected point still counts.
bool Near(const OffscreenPicture& p, int column, int row, Color color) {
    return ColorNear(ViewOf(p), column, row, color);
}

// The landmarks every level checks: peaks, sky and the axes in the colour of the frame.
void ExpectLandmarks(const ChartVariant& variant, const OffscreenPicture& p, Color axes) {
    EXPECT_EQ(PictureFaults(variant, ViewOf(p), axes), std::vector<std::string>{});
}

Pixel Project(float x, float y, int width, int height) {
    return ProjectChartPoint(x, y, width, height);
}

OffscreenPicture Draw(const ChartVariant& variant, int width, int height, int frames) {
    // The context must be open before any GL call and still open for the read-back. An ASSERT
    // cannot stand here: it returns without a value, which only a void function allows.
    EXPECT_TRUE(OpenOffscreenContext(width, height));
    ResizeViewport(width, height);
    InitRenderState();
    for (int i = 0; i < frames; ++i) RenderFrame(variant);
    OffscreenPicture picture = ReadOffscreenPicture();
    CloseOffscreenContext();
    return picture;
}

class Picture : public testing::TestWithParam<TestProgram> {};

TEST_P(Picture, IsBlackYellowAndWhiteAxesOnlyInTheFirstFrame) {
    const ChartVariant& variant = *GetParam().variant;
    const OffscreenPicture first = Draw(variant, 640, 480, 1);
    const OffscreenPicture second = Draw(variant, 640, 480, 2);
    ExpectLandmarks(variant, first, Color::White);
    ExpectLandmarks(variant, second, Color::Yellow);

    int lit = 0, white = 0, other = 0;
    for (int row = 0; row < 480; ++row) {
        for (int column = 0; column < 640; ++column) {
            const Color c = At(second, column, row);
            lit += c != Color::Black;
            white += c == Color::White;
            other += c == Color::Other;
        }
    }
    EXPECT_EQ(white, 0);
    EXPECT_EQ(other, 0);
    EXPECT_GT(lit, 500);             // axes and curves are there...
    EXPECT_LT(lit, 640 * 480 / 20);  // ...as thin lines on black
    EXPECT_EQ(At(second, 0, 0), Color::Black);
    EXPECT_EQ(At(second, 639, 0), Color::Black);
}

TEST_P(Picture, EachCurvePeaksWhereTheProjectionPutsIt) {
    const ChartVariant& variant = *GetParam().variant;
    const OffscreenPicture picture = Draw(variant, 640, 480, 2);
    ExpectLandmarks(variant, picture, Color::Yellow);
    int tallest = 0;
    for (int i = 0; i < variant.curveCount; ++i)
        if (HighestPoint(variant.curves[i], variant.firstSpeed).y >
            HighestPoint(variant.curves[tallest], variant.firstSpeed).y)
            tallest = i;
    // Above the tallest peak there is nothing but the density axis.
    const ChartPoint top = HighestPoint(variant.curves[tallest], variant.firstSpeed);
    const int peakRow = Project(top.x, top.y, 640, 480).row;
    const int axisColumn = Project(0, 0, 640, 480).column;
    // Covers rows 0 to peakRow - 2, leaving out the row just above the peak in case the curve is
    // drawn one pixel high. The axis projects to column 30, so columns 29 to 31 are skipped.
    for (int row = 0; row < peakRow - 1; ++row) {
        for (int column = 0; column < 640; ++column) {
            if (std::abs(column - axisColumn) <= 1) continue;
            ASSERT_EQ(At(picture, column, row), Color::Black) << column << ", " << row;
        }
    }
}

TEST_P(Picture, AxesAndTheFastEndOfTheCurvesRunOutOfTheWindow) {
    const ChartVariant& variant = *GetParam().variant;
    const OffscreenPicture picture = Draw(variant, 640, 480, 2);
    // Both axes reach the edge of the picture: their ends at 7 are outside it.
    EXPECT_GT(Project(7, 0, 640, 480).column, 639);
    // The ends project to column 706 and row -243, so the window has to cut both axes.
    EXPECT_LT(Project(0, 7, 640, 480).row, 0);
    // The speed axis is level, so only the row (433) is taken from the projection; for the upright
    // density axis below, only the column (30) is.
    EXPECT_TRUE(Near(picture, 639, Project(6.3f, 0, 640, 480).row, Color::Yellow));
    EXPECT_TRUE(Near(picture, Project(0, 4.4f, 640, 480).column, 0, Color::Yellow));
    // The last sample, 1990 or 1995 m/s, falls beyond the right edge; 1578 m/s is about there.
    EXPECT_GT(Project(7.96f, 0, 640, 480).column, 639);
    // 1578 / 250 is 6.312 on the speed axis, which projects to column 639.
    EXPECT_NEAR(Project(1578.0f / 250, 0, 640, 480).column, 639, 2);
}

TEST_P(Picture, AWiderViewportShowsMoreOfTheSpeedAxis) {
    const ChartVariant& variant = *GetParam().variant;
    const OffscreenPicture picture = Draw(variant, 1024, 480, 2);
    // Out of the 640-pixel picture, inside this one.
    EXPECT_GT(Project(6.9f, 0, 640, 480).column, 639);
    // The vertical angle is fixed, so extra width adds to the range shown: 6.9 is at column 696
    // for a width of 640, but at 888 for 1024.
    const Pixel nearAxisEnd = Project(6.9f, 0, 1024, 480);
    ASSERT_LT(nearAxisEnd.column, 1024);
    EXPECT_TRUE(Near(picture, nearAxisEnd.column, nearAxisEnd.row, Color::Yellow));
    // The curves' last samples at 7.96 or 7.98 are on screen now.
    SpeedCurve curve;
    SpeedCurveSegments(variant.curves[variant.curveCount - 1], variant.firstSpeed, curve);
    const ChartPoint last = curve.segments[curve.count - 1].to;
    const Pixel end = Project(last.x, last.y, 1024, 480);
    // 7.96 lands at column 990 and 7.98 at 992. A column past the edge would read as black and
    // blur the cause of a failure.
    ASSERT_LT(end.column, 1024);
    EXPECT_TRUE(Near(picture, end.column, end.row, Color::Yellow));
}

TEST_P(Picture, IsTheSameToTheBitInEveryNewContext) {
    const ChartVariant& variant = *GetParam().variant;
    // Compares the whole buffers, alpha included, which the colour lookups ignore.
    EXPECT_TRUE(Draw(variant, 640, 480, 2).rgba == Draw(variant, 640, 480, 2).rgba);
}

// The case names use underscores because GoogleTest does not accept the hyphens of the executable
// names.
INSTANTIATE_TEST_SUITE_P(Programs, Picture, testing::ValuesIn(TestPrograms), CaseNames());
}  // namespace
