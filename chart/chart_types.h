#pragma once

struct CurveSpec {
    float temperatureK;
    float molarMassKgPerMol;
};

const int MaxCurvesPerVariant = 4;

// What one program draws; fixed when the program is built.
struct ChartVariant {
    CurveSpec curves[MaxCurvesPerVariant];  // drawn in this order
    int curveCount;
    float firstSpeed;  // m/s
};

// World units: x = speed / SpeedPerChartUnit, y = density * ChartUnitsPerDensity; z is always 0.
const float SpeedPerChartUnit = 250.0f;     // m/s
const float ChartUnitsPerDensity = 500.0f;  // per s/m
struct ChartPoint {
    float x;
    float y;
};

struct ChartColor {
    float r;
    float g;
    float b;
};

struct ChartSegment {
    ChartPoint from;
    ChartPoint to;
    bool hasColor;  // curve segments carry one, axis segments take the current colour
    ChartColor color;
};
