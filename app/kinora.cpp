// kinora: four isotherms of oxygen.
#include "app/startup_question.h"
#include "chart/built_in_variant.h"
#include "chart/variants.h"

const ChartVariant& BuiltInVariant = FourOxygenIsotherms;
const char* const StartupQuestion = LongStartupQuestion;
