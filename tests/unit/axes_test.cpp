/*
 * Checks that axis segments start at the origin, segment 0 ending at (0, 7) and segment 1 at (7,
 * 0), and carry no colour.
 */
#include "chart/axes.h"

#include <gtest/gtest.h>

TEST(Axes, RunFromTheOriginUpAndRightWithoutColor) {
    const ChartAxes axes = AxisSegments();
    const ChartPoint ends[] = {{0.0f, 7.0f}, {7.0f, 0.0f}};
    for (int i = 0; i < AxisSegmentCount; ++i) {
        EXPECT_EQ(axes.segments[i].from.x, 0.0f);
        EXPECT_EQ(axes.segments[i].from.y, 0.0f);
        EXPECT_EQ(axes.segments[i].to.x, ends[i].x);
        EXPECT_EQ(axes.segments[i].to.y, ends[i].y);
        EXPECT_FALSE(axes.segments[i].hasColor);
    }
}
