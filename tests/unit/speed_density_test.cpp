#include "model/speed_density.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "model/physical_constants.h"

namespace {
// A gas as a case's name says it, and its molar mass.
struct Gas {
    const char* name;
    float kgPerMol;
};
const Gas Oxygen = {"Oxygen", 0.032f};
const Gas Helium = {"Helium", 0.004f};

// The formula in long double from the same derived constants: the program must agree with it
// to single precision.
long double ReferenceDensity(float t, float mm, float v) {
    const long double pi = 3.14159265358979323846264338327950288L;
    const long double k = BoltzmannConstant;
    const long double m = static_cast<long double>(mm) / AvogadroNumber;
    const long double a = m / (2 * pi * k * t);
    return 4 * pi * std::pow(a, 1.5L) * v * v * std::exp(-m * v * v / (2 * k * t));
}

float PeakSpeed(float t, float mm) {
    return static_cast<float>(std::sqrt(2.0 * BoltzmannConstant * t / (mm / AvogadroNumber)));
}

struct DensityCase {
    float temperature;
    Gas gas;
    float speed;  // a negative value stands for the curve's peak speed
    double expected;
    double tolerance;  // half a unit in the last quoted digit
};

// "Oxygen373KAtPeak", "Helium300KAt1995": the gas, its temperature and the speed.
std::string CaseName(const DensityCase& c) {
    std::string name = c.gas.name;
    name += std::to_string(int(c.temperature)) + "K";
    return name + (c.speed < 0 ? "AtPeak" : "At" + std::to_string(int(c.speed)));
}

void PrintTo(const DensityCase& c, std::ostream* out) { *out << CaseName(c); }

class DensityValues : public testing::TestWithParam<DensityCase> {};

TEST_P(DensityValues, MatchTheQuotedFigures) {
    const DensityCase& c = GetParam();
    const float v = c.speed < 0 ? PeakSpeed(c.temperature, c.gas.kgPerMol) : c.speed;
    EXPECT_NEAR(MaxwellSpeedDensity(c.temperature, c.gas.kgPerMol, v), c.expected, c.tolerance)
        << c.temperature << " K, " << c.gas.kgPerMol << " kg/mol at " << v << " m/s";
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, DensityValues,
                         testing::Values(DensityCase{373, Oxygen, -1, 1.8865e-3, 0.00005e-3},
                                         DensityCase{373, Oxygen, 5, 6.62e-7, 0.005e-7},
                                         DensityCase{373, Oxygen, 1995, 1.25e-10, 0.005e-10},
                                         DensityCase{300, Helium, -1, 7.437e-4, 0.0005e-4},
                                         DensityCase{300, Helium, 5, 4.06e-8, 0.005e-8},
                                         DensityCase{300, Helium, 1995, 2.648e-4, 0.0005e-4},
                                         DensityCase{70, Oxygen, -1, 4.355e-3, 0.0005e-3},
                                         DensityCase{273, Oxygen, -1, 2.205e-3, 0.0005e-3},
                                         DensityCase{300, Oxygen, -1, 2.104e-3, 0.0005e-3}),
                         [](const auto& info) { return CaseName(info.param); });

TEST(SpeedDensity, PeaksLieWhereTheQuotedSpeedsAre) {
    EXPECT_NEAR(PeakSpeed(373, Oxygen.kgPerMol), 440.1, 0.05);
    EXPECT_NEAR(PeakSpeed(300, Helium.kgPerMol), 1116.3, 0.05);
    EXPECT_NEAR(PeakSpeed(70, Oxygen.kgPerMol), 190.6, 0.05);
    EXPECT_NEAR(PeakSpeed(273, Oxygen.kgPerMol), 376.5, 0.05);
    EXPECT_NEAR(PeakSpeed(300, Oxygen.kgPerMol), 394.7, 0.05);
}

TEST(SpeedDensity, IsZeroAtRest) {
    for (float t : {70.0f, 300.0f, 373.0f})
        for (float mm : {Oxygen.kgPerMol, Helium.kgPerMol})
            EXPECT_EQ(MaxwellSpeedDensity(t, mm, 0.0f), 0.0f);
}

TEST(SpeedDensity, UnderflowsToZeroInSinglePrecision) {
    // About 4e-48: representable in double, below the smallest float.
    EXPECT_LT(ReferenceDensity(70, Oxygen.kgPerMol, 1995), 1e-46L);
    EXPECT_GT(ReferenceDensity(70, Oxygen.kgPerMol, 1995), 0.0L);
    EXPECT_EQ(MaxwellSpeedDensity(70, Oxygen.kgPerMol, 1995), 0.0f);
}

TEST(SpeedDensity, AgreesWithTheFormulaToSinglePrecisionAcrossEverySample) {
    for (float t : {70.0f, 273.0f, 300.0f, 373.0f}) {
        for (float mm : {Oxygen.kgPerMol, Helium.kgPerMol}) {
            for (float v = 5; v < 2000; v += 10) {
                const long double expected = ReferenceDensity(t, mm, v);
                if (expected < 1e-37L) continue;  // denormal floats carry fewer digits
                // The exponent is formed in float: its rounding error grows with its size.
                const long double exponent =
                    v * v * (mm / AvogadroNumber) / (2.0L * BoltzmannConstant * t);
                EXPECT_NEAR(MaxwellSpeedDensity(t, mm, v) / expected, 1.0L,
                            (4 + 2 * exponent) * 1.2e-7L)
                    << t << " K, " << mm << " kg/mol at " << v << " m/s";
            }
        }
    }
}
}  // namespace
