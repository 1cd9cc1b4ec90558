/*
 * Samples the density every SpeedStep and joins the samples into a polyline, computing the terms
 * that do not depend on speed once per curve.
 */
#include "chart/speed_curve.h"

#include "model/speed_density.h"

namespace {
const ChartColor CurveColor = {1.0f, 1.0f, 0.0f};
}

void SpeedCurveSegments(const CurveSpec& curve, float firstSpeed, SpeedCurve& out) {
    const SpeedDensityTerms terms =
        SpeedDensityTermsFor(curve.temperatureK, curve.molarMassKgPerMol);
    ChartPoint previous = {0.0f, 0.0f};
    // From 0 the samples end at 1990, from 5 at 1995: 200 segments either way.
    out.count = 0;
    // The count check only guards the storage against a first speed below 0.
    for (float v = firstSpeed; v < SpeedLimit && out.count < SpeedCurveSegmentCount;
         v += SpeedStep) {
        const ChartPoint point = {v / SpeedPerChartUnit,
                                  SpeedDensityAt(terms, v) * ChartUnitsPerDensity};
        out.segments[out.count++] = {previous, point, true, CurveColor};
        previous = point;
    }
}
