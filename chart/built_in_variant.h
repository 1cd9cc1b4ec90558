#pragma once

#include "chart/chart_types.h"

// Each program defines this in its own binding file under app/; nothing selects it at run time.
extern const ChartVariant& BuiltInVariant;
