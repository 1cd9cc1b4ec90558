/*
 * Builds both axes from the origin, with hasColor false and a placeholder colour.
 */
#include "chart/axes.h"

ChartAxes AxisSegments() {
    const ChartColor none = {0.0f, 0.0f, 0.0f};
    return {{{{0.0f, 0.0f}, {0.0f, AxisLength}, false, none},
             {{0.0f, 0.0f}, {AxisLength, 0.0f}, false, none}}};
}
