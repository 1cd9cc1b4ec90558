/*
 * Constant data: curve entries left out of a one-curve variant are zero, and curveCount keeps
 * drawing loops from reaching them.
 */
#include "chart/variants.h"

namespace {
const float Oxygen = 0.032f;  // kg/mol
const float Helium = 0.004f;  // kg/mol
}  // namespace

const ChartVariant FourOxygenIsotherms = {
    {{70.0f, Oxygen}, {273.0f, Oxygen}, {300.0f, Oxygen}, {373.0f, Oxygen}}, 4, 0.0f};
const ChartVariant Oxygen373K = {{{373.0f, Oxygen}}, 1, 5.0f};
const ChartVariant Helium300K = {{{300.0f, Helium}}, 1, 5.0f};
