#pragma once

#include "chart/chart_types.h"

// Fixed render state of a new rendering context; always true.
bool InitRenderState();
// Viewport and 45-degree perspective for a client area; a height of 0 counts as 1.
void ResizeViewport(int width, int height);
// One frame of a variant (the main loop hands down its program's, tests and tools any);
// always true. The caller presents it.
bool RenderFrame(const ChartVariant& variant);
// The two axes in the current colour.
void DrawAxes();
// One yellow curve, sampled from firstSpeed, as independent line pairs.
void DrawSpeedCurve(float temperatureK, float molarMassKgPerMol, float firstSpeed);
