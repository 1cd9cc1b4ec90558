#include "model/physical_constants.h"

namespace {
const float ReferencePressure = 101300.0f;   // Pa
const float ReferenceMolarVolume = 0.0224f;  // m^3/mol
const double ReferenceTemperature = 273.15;  // K
}  // namespace

const float AvogadroNumber = 6.022e23f;
// Defined in this order in one translation unit, so R is set before k reads it.
const float GasConstant =
    static_cast<float>(ReferencePressure * ReferenceMolarVolume / ReferenceTemperature);
const float BoltzmannConstant = GasConstant / AvogadroNumber;
