// kinora: four isotherms of oxygen.
#include "app/built_in_variant.h"
#include "app/startup_question.h"
#include "chart/variants.h"

const ChartVariant& BuiltInVariant = FourOxygenIsotherms;
const char* const StartupQuestion = LongStartupQuestion;
