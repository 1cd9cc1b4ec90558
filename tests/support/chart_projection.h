#pragma once

#include <cmath>

#include "chart/speed_curve.h"

// Where the 45-degree perspective puts a chart point, seen from 3 right, 2 up and 6 back.
struct Pixel {
    int column, row;  // row counted from the top
};

inline Pixel ProjectChartPoint(float x, float y, int width, int height) {
    const double pi = 3.14159265358979323846;
    const double f = 1.0 / std::tan(45.0 / 2 * pi / 180);
    const double aspect = double(width) / height;
    const double ndcX = f / aspect * (x - 3.0) / 6.0;
    const double ndcY = f * (y - 2.0) / 6.0;
    return {int(std::floor((ndcX + 1) / 2 * width)),
            height - 1 - int(std::floor((ndcY + 1) / 2 * height))};
}

inline ChartPoint HighestPoint(const CurveSpec& curveSpec, float firstSpeed) {
    SpeedCurve curve;
    SpeedCurveSegments(curveSpec, firstSpeed, curve);
    ChartPoint top = curve.segments[0].to;
    for (int s = 1; s < curve.count; ++s)
        if (curve.segments[s].to.y > top.y) top = curve.segments[s].to;
    return top;
}
