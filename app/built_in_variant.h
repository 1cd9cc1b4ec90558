#pragma once

#include "chart/chart_types.h"

// Each program's binding file chooses the curves it draws; nothing selects them at run time.
// The main loop hands them to RenderFrame.
extern const ChartVariant& BuiltInVariant;
