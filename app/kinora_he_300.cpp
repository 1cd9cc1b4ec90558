// kinora-he-300: helium at 300 K.
#include "app/built_in_variant.h"
#include "app/startup_question.h"
#include "chart/variants.h"

// Binds to the existing constant, so the variant itself is not copied.
const ChartVariant& BuiltInVariant = Helium300K;
const char* const StartupQuestion = ShortStartupQuestion;
