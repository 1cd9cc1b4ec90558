// kinora-o2-373: oxygen at 373 K.
#include "app/built_in_variant.h"
#include "app/startup_question.h"
#include "chart/variants.h"

const ChartVariant& BuiltInVariant = Oxygen373K;
// The included header's extern declaration gives this const pointer external linkage.
const char* const StartupQuestion = LongStartupQuestion;
