// Why a call failed, for whoever looks into the page: one line on its console, named for the
// program, beside whatever box it shows.
//
// On the page the core's reasons are formatted by the page's script, not by the core's own
// formatter (platform/core/failure.cpp): the browser already has the number and text
// conversions, and the module a first visit fetches is smaller by the formatter's code. The
// conversions are the core's (%s, %d, %u, %lu, %p and %x with a zero-padded width, and %%); each
// argument takes one 32-bit slot of the argument list.
#include <emscripten.h>

#include <cstdarg>

#include "platform/web/web_platform.h"

EM_JS(void, web_report_failure, (const char* format, va_list values), {
    var next = values >> 2;
    console.error("Kinora: " + UTF8ToString(format).replace(/%([0-9]*)l?(.)/g, function(all, width, kind) {
        if (kind == "%") return kind;
        var value = HEAP32[next++];
        if (kind == "s") return value ? UTF8ToString(value) : "(null)";
        if (kind == "p") return value ? "0x" + (value >>> 0).toString(16) : "(nil)";
        return (kind == "d" ? String(value) : (value >>> 0).toString(kind == "x" ? 16 : 10))
            .padStart(width, "0");
    }));
});

void CoreReportFailure(const char* format, ...) {
    va_list values;
    va_start(values, format);
    web_report_failure(format, values);
    va_end(values);
}

void LayerReportFailure(const char* reason) { CoreReportFailure("%s", reason); }
