#pragma once

// The three programs as every test level knows them: the executable's name, the same name as it
// may stand in a test name, the curves it draws and the question it asks first (UTF-8).
#include <cstring>
#include <ostream>
#include <string>

#include "chart/variants.h"

struct TestProgram {
    const char* name;      // "kinora-o2-373"
    const char* caseName;  // "kinora_o2_373"
    const ChartVariant* variant;
    const char* question;
};

inline const char StartupCaptionText[] = "全屏?";
inline const char LongQuestionText[] =
    "请问是否以全屏方式运行?(按F1可以切换全屏/非全屏，ESC退出全屏。)";
inline const char ShortQuestionText[] = "请问是否以全屏方式运行?";

inline const TestProgram TestPrograms[] = {
    {"kinora", "kinora", &FourOxygenIsotherms, LongQuestionText},
    {"kinora-o2-373", "kinora_o2_373", &Oxygen373K, LongQuestionText},
    {"kinora-he-300", "kinora_he_300", &Helium300K, ShortQuestionText},
};

// The program of that executable name, or null.
inline const TestProgram* TestProgramNamed(const char* name) {
    for (const TestProgram& program : TestPrograms)
        if (std::strcmp(program.name, name) == 0) return &program;
    return nullptr;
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
