/*
 * Hands the variant bound at build time to RenderChart and returns its result.
 */
#include "chart/built_in_variant.h"
#include "chart/renderer.h"

bool RenderFrame() { return RenderChart(BuiltInVariant); }
