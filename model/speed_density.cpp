#include "model/speed_density.h"

#include <cmath>

#include "model/physical_constants.h"

namespace {
const double Pi = 3.141592653589793;
}

// The precision of each step is part of the result: the chart's numbers depend on it.
float MaxwellSpeedDensity(float temperatureK, float molarMassKgPerMol, float speed) {
    const float m = molarMassKgPerMol / AvogadroNumber;
    const double a = m / (2.0 * Pi * BoltzmannConstant * temperatureK);
    const double norm = 4.0 * Pi * std::sqrt(a * a * a);
    const float v2 = speed * speed;
    const float e = (v2 * -m) / (2.0f * BoltzmannConstant * temperatureK);
    return static_cast<float>(std::exp(static_cast<double>(e)) * (v2 * norm));
}
