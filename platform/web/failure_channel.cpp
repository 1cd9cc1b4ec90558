// Why a call failed, for whoever looks into the page: one line on its console, named for the
// program, beside whatever box it shows.
#include <emscripten.h>

#include "platform/web/web_platform.h"

EM_JS(void, web_report_failure, (const char* reason),
      { console.error("Kinora: " + UTF8ToString(reason)); });

void LayerReportFailure(const char* reason) { web_report_failure(reason); }
