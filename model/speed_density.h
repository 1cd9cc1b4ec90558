#pragma once

#include <cmath>

// Maxwell–Boltzmann probability density of molecular speed, in s/m.
float MaxwellSpeedDensity(float temperatureK, float molarMassKgPerMol, float speed);

// The same density in two steps, for callers that sample one gas at many speeds: the terms
// that do not depend on the speed, then the density at one speed. Results are bit for bit
// those of MaxwellSpeedDensity.
struct SpeedDensityTerms {
    float molecularMass;  // kg, rounded to float
    float twoKT;          // 2 k T, in float
    double norm;          // 4 pi (m / (2 pi k T))^(3/2), in double
};

SpeedDensityTerms SpeedDensityTermsFor(float temperatureK, float molarMassKgPerMol);

inline float SpeedDensityAt(const SpeedDensityTerms& terms, float speed) {
    const float v2 = speed * speed;
    const float e = (v2 * -terms.molecularMass) / terms.twoKT;
    return static_cast<float>(std::exp(static_cast<double>(e)) * (v2 * terms.norm));
}
