#pragma once

#include "chart/chart_types.h"

// Oxygen at 70, 273, 300 and 373 K, sampled from 0 m/s.
extern const ChartVariant FourOxygenIsotherms;
// Oxygen at 373 K, sampled from 5 m/s.
extern const ChartVariant Oxygen373K;
// Helium at 300 K, sampled from 5 m/s.
extern const ChartVariant Helium300K;
