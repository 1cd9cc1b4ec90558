// Prints the bit patterns of the densities and of every curve point the three programs draw,
// one per line. Built for Windows with the programs' own flags and natively; the two outputs
// must be identical, line for line.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "chart/speed_curve.h"
#include "model/speed_density.h"
#include "tests/support/float_bits.h"
#include "tests/support/programs.h"

namespace {
const CurveSpec Gases[] = {
    {70.0f, 0.032f}, {273.0f, 0.032f}, {300.0f, 0.032f}, {373.0f, 0.032f}, {300.0f, 0.004f},
};

SpeedCurve s_curve;
}  // namespace

int main() {
    for (const CurveSpec& gas : Gases)
        for (int speed = 0; speed < 2000; speed += 5)
            std::printf("density %g K %g kg/mol %d m/s %08" PRIx32 "\n", gas.temperatureK,
                        gas.molarMassKgPerMol, speed,
                        Bits(MaxwellSpeedDensity(gas.temperatureK, gas.molarMassKgPerMol,
                                                 static_cast<float>(speed))));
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
