// The core's reasons as the page's console shows them: the page's script formats them, so each
// conversion the core's reasons use is checked here, on the page, to the character.
#include <emscripten.h>
#include <gtest/gtest.h>

#include "platform/core/layer.h"

namespace {
// console.error taken over until the line told is read back.
EM_JS(void, start_taking_errors, (), {
    Module.takenErrors = [];
    Module.pageError = console.error;
    console.error = function(line) { Module.takenErrors.push(String(line)); };
});

// 1 when the one line told is `expected`; otherwise what was told goes to the page's log.
EM_JS(int, told_just, (const char* expected), {
    console.error = Module.pageError;
    var told = Module.takenErrors;
    if (told.length == 1 && told[0] == UTF8ToString(expected)) return 1;
    console.log("told " + JSON.stringify(told) + ", not " + JSON.stringify(UTF8ToString(expected)));
    return 0;
});

struct Case {
    void (*tell)();
    const char* expected;
};

void* const Window = reinterpret_cast<void*>(0x1234abcd);

const Case Cases[] = {
    {[] { CoreReportFailure("%s: %p is not a live window", "DestroyWindow", Window); },
     "Kinora: DestroyWindow: 0x1234abcd is not a live window"},
    {[] { CoreReportFailure("message 0x%04x for window %p is lost", 0x12u, nullptr); },
     "Kinora: message 0x0012 for window (nil) is lost"},
    {[] { CoreReportFailure("message 0x%04x, %x", 0x12345u, 0xdeadbeefu); },
     "Kinora: message 0x12345, deadbeef"},
    {[] { CoreReportFailure("no mode of %lu x %lu pixels", 1024ul, 4294967295ul); },
     "Kinora: no mode of 1024 x 4294967295 pixels"},
    {[] { CoreReportFailure("no pixel format %d, only %d; code page %u", -2147483647 - 1, 7, 936u); },
     "Kinora: no pixel format -2147483648, only 7; code page 936"},
    {[] { CoreReportFailure("the class \"%s\" of \"%s\" is 100%% gone", static_cast<const char*>(nullptr), "Chart"); },
     "Kinora: the class \"(null)\" of \"Chart\" is 100% gone"},
    {[] { LayerReportFailure("a reason with 100% in it, %d and %s as they stand"); },
     "Kinora: a reason with 100% in it, %d and %s as they stand"},
};

TEST(PageFailureReasons, EachConversionAsTheCoreFormatsIt) {
    for (const Case& c : Cases) {
        start_taking_errors();
        c.tell();
        EXPECT_EQ(told_just(c.expected), 1) << c.expected;
    }
}
}  // namespace
