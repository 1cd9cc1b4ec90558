#pragma once

#include <cstdint>
#include <cstring>

// The bit pattern of a float: the tests compare numbers to the bit, not within a tolerance.
inline uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
