#pragma once

#include <string>

#include "chart/chart_types.h"

enum class DescriptionLanguage { English, Chinese };

// What one curve shows, from the constants and the density that draw it.
struct CurveFacts {
    double mostProbableSpeed;  // m/s, sqrt(2kT/m)
    double meanSpeed;          // m/s, sqrt(8kT/(pi m))
    double rmsSpeed;           // m/s, sqrt(3kT/m)
    float peakDensity;         // s/m, the density at the most probable speed
};

CurveFacts MeasureCurve(const CurveSpec& curve);

// The picture in words and numbers, UTF-8, each line ending in "\n":
//   the short name
//   the curve table's headings, separated by "\t"
//   one line of cells per curve, separated by "\t", in drawing order
//   an empty line
//   "label\tvalue" for the horizontal axis, the vertical axis and the sample speeds
std::string DescribeChart(const ChartVariant& variant, DescriptionLanguage language);
