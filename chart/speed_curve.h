#pragma once

#include "chart/chart_types.h"

const int SpeedCurveSegmentCount = 200;
const float SpeedStep = 10.0f;     // m/s between samples
const float SpeedLimit = 2000.0f;  // sampling runs while v < this

// Fixed storage: the renderer samples every curve in every frame and must not allocate.
struct SpeedCurve {
    ChartSegment segments[SpeedCurveSegmentCount];
    int count;
};

// Fills `out` with the curve's polyline from the origin through every sample.
void SpeedCurveSegments(const CurveSpec& curve, float firstSpeed, SpeedCurve& out);
