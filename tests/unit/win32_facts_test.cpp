#include "tests/support/win32_facts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "platform/win32.h"

namespace {
struct Fact {
    const char* name;
    long long value;
    long long expected;
};

void PrintTo(const Fact& fact, std::ostream* out) { *out << fact.name; }

#define FACT(expression, expected) \
    Fact{#expression, static_cast<long long>(expression), static_cast<long long>(expected)},

const Fact Layouts[] = {KINORA_WIN32_LAYOUTS(FACT)};
const Fact Constants[] = {
    KINORA_WIN32_CONSTANTS(FACT)
    // Resource names are pointers, so the cross build cannot check them while compiling.
    FACT(reinterpret_cast<uintptr_t>(IDI_WINLOGO), 32517)
        FACT(reinterpret_cast<uintptr_t>(IDC_ARROW), 32512)};
#undef FACT

// "WM_SIZE", "sizeofDEVMODEA", "offsetofDEVMODEAdmSize".
std::string CaseName(const Fact& fact) {
    std::string name;
    for (const char* c = fact.name; *c; ++c)
        if (isalnum(static_cast<unsigned char>(*c)) || *c == '_') name += *c;
    return name;
}

// Our own subset must match the platform's: the layouts the program fills, the values it passes.
class Win32Layouts : public testing::TestWithParam<Fact> {};
class Win32Values : public testing::TestWithParam<Fact> {};

TEST_P(Win32Layouts, AreThePlatformsOwn) { EXPECT_EQ(GetParam().value, GetParam().expected); }
TEST_P(Win32Values, AreThePlatformsOwn) { EXPECT_EQ(GetParam().value, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Records, Win32Layouts, testing::ValuesIn(Layouts),
                         [](const auto& info) { return CaseName(info.param); });
INSTANTIATE_TEST_SUITE_P(Constants, Win32Values, testing::ValuesIn(Constants),
                         [](const auto& info) { return CaseName(info.param); });

TEST(Win32Facts, WordHalvesOfAParameter) {
    EXPECT_EQ(LOWORD(0x01E00280), 0x280);
    EXPECT_EQ(HIWORD(0x01E00280), 0x1E0);
    EXPECT_EQ(HIWORD(0x00010000), 1);
    EXPECT_EQ(MAKEWPARAM(0x280, 0x1E0), WPARAM(0x01E00280));
    EXPECT_EQ(MAKELPARAM(0x280, 0x1E0), LPARAM(0x01E00280));
    EXPECT_EQ(MAKELPARAM(0xFFFF, 0xFFFF), LPARAM(0xFFFFFFFFu));  // zero-extended, not negative
    EXPECT_EQ(MAKEWPARAM(0x12345, 1), WPARAM(0x00012345));       // each half is one word
}
}  // namespace
