// Compiles only if the platform's own headers give every value and layout of the table that our
// subset is checked against: the table holds the platform's facts, not our subset's.
#include <cstddef>

#include "platform/win32.h"
#include "tests/support/win32_facts.h"

#define FACT(expression, expected)                                                        \
    static_assert(static_cast<long long>(expression) == static_cast<long long>(expected), \
                  #expression);

KINORA_WIN32_CONSTANTS(FACT)
KINORA_WIN32_LAYOUTS(FACT)
