#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

#include "tests/support/address_sanitizer.h"

// Under AddressSanitizer a program's resident memory is mostly the sanitizer's own: the freed
// blocks it holds back and the shadow of every page touched. There the leak check at the
// program's end, which ends it with an error, stands in for a budget of resident memory.
constexpr bool ResidentMemoryIsTheProgramsOwn = !UnderAddressSanitizer;

// Resident memory of a process (this one by default) in kB, or -1 when it cannot be read.
inline long ResidentKilobytes(pid_t pid = 0) {
    const std::string path = pid ? "/proc/" + std::to_string(pid) + "/status" : "/proc/self/status";
    FILE* status = std::fopen(path.c_str(), "r");
    if (!status) return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes;
}
