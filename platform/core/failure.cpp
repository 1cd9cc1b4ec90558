// Every failure of the core is told, with its reason, on the layer's own channel: a program that
// says only "Window Creation Error." leaves its user nothing to go on.
//
// The reasons are formatted here, not by the C library's printf: on the page, printf's floating
// point alone would add some 10 KB to every program's module. The conversions the core's reasons
// use are %s, %d, %u, %lu, %p and %x with a zero-padded width, and %% (%p as "0x…", or "(nil)").
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "platform/core/layer.h"

namespace {
struct Reason {
    char text[256];  // on the stack: a failure in the frame loop allocates nothing either
    std::size_t length;
};

void Put(Reason& r, char c) {
    if (r.length + 1 < sizeof r.text) r.text[r.length++] = c;
}

void PutText(Reason& r, const char* text) {
    for (const char* c = text ? text : "(null)"; *c; ++c) Put(r, *c);
}

void PutNumber(Reason& r, std::uintmax_t value, unsigned base, int width) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    for (int pad = count; pad < width; ++pad) Put(r, '0');
    while (count > 0) Put(r, digits[--count]);
}
}  // namespace

void CoreReportFailure(const char* format, ...) {
    Reason r = {};
    va_list arguments;
    va_start(arguments, format);
    for (const char* f = format; *f; ++f) {
        if (*f != '%') {
            Put(r, *f);
            continue;
        }
        int width = 0;
        while (f[1] >= '0' && f[1] <= '9') width = width * 10 + (*++f - '0');
        const bool isLong = f[1] == 'l';
        if (isLong) ++f;
        switch (*++f) {
            case 's': PutText(r, va_arg(arguments, const char*)); break;
            case 'd': {
                const long value = isLong ? va_arg(arguments, long) : va_arg(arguments, int);
                if (value < 0) Put(r, '-');
                PutNumber(r, value < 0 ? 0 - static_cast<std::uintmax_t>(value) : value, 10, width);
                break;
            }
            case 'u':
                PutNumber(r, isLong ? va_arg(arguments, unsigned long) : va_arg(arguments, unsigned),
                          10, width);
                break;
            case 'x':
                PutNumber(r, isLong ? va_arg(arguments, unsigned long) : va_arg(arguments, unsigned),
                          16, width);
                break;
            case 'p': {
                const void* p = va_arg(arguments, const void*);
                if (!p) {
                    PutText(r, "(nil)");
                    break;
                }
                PutText(r, "0x");
                PutNumber(r, reinterpret_cast<std::uintptr_t>(p), 16, 0);
                break;
            }
            case '\0': --f; break;  // a lone % at the end
            default: Put(r, *f); break;
        }
    }
    va_end(arguments);
    r.text[r.length] = '\0';
    LayerReportFailure(r.text);
}
