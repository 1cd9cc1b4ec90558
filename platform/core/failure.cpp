// Every failure of the core is told, with its reason, on the layer's own channel: a program that
// says only "Window Creation Error." leaves its user nothing to go on. (The page formats them in
// its own script: platform/web/failure_channel.cpp.)
#include <cstdarg>
#include <cstdio>

#include "platform/core/layer.h"

void CoreReportFailure(const char* format, ...) {
    char reason[256];  // on the stack: a failure in the frame loop allocates nothing either
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(reason, sizeof reason, format, arguments);
    va_end(arguments);
    LayerReportFailure(reason);
}
