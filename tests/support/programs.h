#pragma once

// The programs as every test level knows them, one row each: the executable's name, the same
// name as it may stand in a test name, the curves it draws and the question it asks first
// (UTF-8, the program table's), and the figures pinned for it. Adding a program is adding its
// row; no test counts the programs or names one by its position.
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>

#include "chart/variants.h"
#include "tests/support/program_texts.h"
#include "window/window_texts.h"

struct TestProgram {
    const char* name;             // "kinora-o2-373"
    const char* caseName;         // "kinora_o2_373"
    const ChartVariant* variant;  // the program's own, as chart/variants defines it
    const char* question;
    // Written out here, not taken from the code under test:
    ChartVariant curves;     // what it must draw: (K, kg/mol) in drawing order, first speed
    float lastSampleSpeed;   // m/s, the last sample below 2000 m/s
    size_t glCallsPerFrame;  // 3 to clear and place the camera, 6 for the axes, 602 a curve
};

// The chart window's title, as its title bar shows it.
inline constexpr const char* ChartTitleText = ChartWindowTitle;

inline const TestProgram TestPrograms[] = {
    {"kinora",
     "kinora",
     &FourOxygenIsotherms,
     QuestionOf_kinora,
     {{{70, 0.032f}, {273, 0.032f}, {300, 0.032f}, {373, 0.032f}}, 4, 0},
     1990,
     2417},
    {"kinora-o2-373",
     "kinora_o2_373",
     &Oxygen373K,
     QuestionOf_kinora_o2_373,
     {{{373, 0.032f}}, 1, 5},
     1995,
     611},
    {"kinora-he-300",
     "kinora_he_300",
     &Helium300K,
     QuestionOf_kinora_he_300,
     {{{300, 0.004f}}, 1, 5},
     1995,
     611},
};

// The program of that executable name, or null.
inline const TestProgram* TestProgramNamed(const char* name) {
    for (const TestProgram& program : TestPrograms)
        if (std::strcmp(program.name, name) == 0) return &program;
    return nullptr;
}

// Every program's name, as a usage line lists them: "kinora|kinora-o2-373|...".
inline std::string TestProgramNames() {
    std::string names;
    for (const TestProgram& program : TestPrograms) {
        if (!names.empty()) names += '|';
        names += program.name;
    }
    return names;
}

// How a test report names a case of a program.
inline void PrintTo(const TestProgram& program, std::ostream* out) { *out << program.name; }

// Names the cases of a suite by their `caseName`, whatever the case's type.
struct CaseNames {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.caseName;
    }
};
