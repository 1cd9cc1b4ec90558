#pragma once

#include "chart/chart_types.h"

const int AxisSegmentCount = 2;
const float AxisLength = 7.0f;  // world units

struct ChartAxes {
    ChartSegment segments[AxisSegmentCount];
};

// The density axis (vertical) and then the speed axis (horizontal), without colour.
ChartAxes AxisSegments();
