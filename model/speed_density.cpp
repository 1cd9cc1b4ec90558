#include "model/speed_density.h"

#include "model/physical_constants.h"

namespace {
const double Pi = 3.141592653589793;
}

// The precision of each step is part of the result: the chart's numbers depend on it.
SpeedDensityTerms SpeedDensityTermsFor(float temperatureK, float molarMassKgPerMol) {
    const float m = molarMassKgPerMol / AvogadroNumber;
    const double a = m / (2.0 * Pi * BoltzmannConstant * temperatureK);
    return {m, 2.0f * BoltzmannConstant * temperatureK, 4.0 * Pi * std::sqrt(a * a * a)};
}

float MaxwellSpeedDensity(float temperatureK, float molarMassKgPerMol, float speed) {
    return SpeedDensityAt(SpeedDensityTermsFor(temperatureK, molarMassKgPerMol), speed);
}
