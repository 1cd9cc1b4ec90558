#pragma once

#include "chart/chart_types.h"

// Fixed render state of a new rendering context; always true.
bool InitRenderState();
// Viewport and 45-degree perspective for a client area; a height of 0 counts as 1.
void ResizeViewport(int width, int height);
// One frame of the program's built-in variant; always true. The caller presents it.
bool RenderFrame();
// One frame of any variant: the seam through which tests and tools draw every program.
bool RenderChart(const ChartVariant& variant);
// The two axes in the current colour.
void DrawAxes();
// One yellow curve, sampled from firstSpeed, as independent line pairs.
void DrawSpeedCurve(float temperatureK, float molarMassKgPerMol, float firstSpeed);
