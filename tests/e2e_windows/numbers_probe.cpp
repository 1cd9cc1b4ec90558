// Prints the bit patterns of the densities and of every curve point the programs draw, one per
// line. Built for Windows with the programs' own flags and natively; the two outputs must be
// identical, line for line.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "chart/speed_curve.h"
#include "model/speed_density.h"
#include "tests/support/float_bits.h"
#include "tests/support/programs.h"

namespace {
SpeedCurve s_curve;

// Every 5 m/s of a curve the programs draw, once however many programs draw it.
void PrintDensities() {
    const CurveSpec* printed[sizeof TestPrograms / sizeof TestPrograms[0] * MaxCurvesPerVariant];
    int count = 0;
    for (const TestProgram& program : TestPrograms) {
        for (int c = 0; c < program.variant->curveCount; ++c) {
            const CurveSpec& gas = program.variant->curves[c];
            bool seen = false;
            for (int i = 0; i < count; ++i)
                seen = seen || (printed[i]->temperatureK == gas.temperatureK &&
                                printed[i]->molarMassKgPerMol == gas.molarMassKgPerMol);
            if (seen) continue;
            printed[count++] = &gas;
            for (int speed = 0; speed < 2000; speed += 5)
                std::printf("density %g K %g kg/mol %d m/s %08" PRIx32 "\n", gas.temperatureK,
                            gas.molarMassKgPerMol, speed,
                            Bits(MaxwellSpeedDensity(gas.temperatureK, gas.molarMassKgPerMol,
                                                     static_cast<float>(speed))));
        }
    }
}
}  // namespace

int main() {
    PrintDensities();
    for (const TestProgram& program : TestPrograms) {
        const ChartVariant& variant = *program.variant;
        for (int c = 0; c < variant.curveCount; ++c) {
            SpeedCurveSegments(variant.curves[c], variant.firstSpeed, s_curve);
            for (int s = 0; s < s_curve.count; ++s)
                std::printf("point %s curve %d segment %d x %08" PRIx32 " y %08" PRIx32 "\n",
                            program.name, c, s, Bits(s_curve.segments[s].to.x),
                            Bits(s_curve.segments[s].to.y));
        }
    }
    return 0;
}
