/*
 * Checks the text description of a chart variant in English and Chinese: a title line, a table
 * with one row per curve, and a few lines of facts about the axes and samples. The parameterized
 * test splits the text into lines and tab-separated cells, then compares them with figures
 * recomputed here from the variant and the model's constants. Those expectations follow the
 * variant when it changes. The last test therefore compares each program's description with values
 * written out in the program table, so a changed variant is noticed there.
 */
#include "chart/chart_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "chart/axes.h"
#include "chart/speed_curve.h"
#include "chart/variants.h"
#include "model/physical_constants.h"
#include "tests/support/described.h"
#include "tests/support/programs.h"

namespace {
const long double Pi = 3.14159265358979323846264338327950288L;

// The speeds and the peak in long double from the program's derived constants; the peak is
// the density's value at v_p worked out by hand: 4 / (sqrt(pi) v_p e).
struct Expected {
    // Rounded to whole m/s, because the description's cells are compared with them as text. The
    // peak stays unrounded, since its cell is checked within a tolerance.
    long mostProbable, mean, rms;
    long double peak;
};
Expected ExpectedFor(const CurveSpec& curve) {
    // For oxygen at 373 K and 0.032 kg/mol, v_p is about 440.2 m/s, which gives 440, 497 and 539
    // for the three speeds and a peak near 0.001886 s/m. The molar mass is divided by Avogadro's
    // number to get the mass of one molecule.
    const long double kT = static_cast<long double>(BoltzmannConstant) * curve.temperatureK;
    const long double m = static_cast<long double>(curve.molarMassKgPerMol) / AvogadroNumber;
    const long double vp = std::sqrt(2 * kT / m);
    return {std::lround(vp), std::lround(std::sqrt(8 * kT / (Pi * m))),
            std::lround(std::sqrt(3 * kT / m)), 4 / (std::sqrt(Pi) * vp * std::exp(1.0L))};
}

// Keeps empty parts between separators but adds none after a final one: "a\n\nb\n" gives "a", ""
// and "b". The line counts and the use of the last line below rely on this; empty text gives no
// parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) parts.push_back(part);
    return parts;
}

// Digits after the leading zeros of a plain decimal: "0.000744" has 3.
int SignificantDigits(const std::string& number) {
    // Zeros after the first nonzero digit count, so "0.00120" has 3. The digits of an exponent
    // would count too: "1.89e-03" gives 5, so a check for 3 also rejects that form.
    int digits = 0;
    bool leading = true;
    for (char c : number) {
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores. The two texts are the expected first line in each language.
struct Case {
    const char* label;
    ChartVariant variant;
    const char* english;
    const char* chinese;
};
const Case Cases[] = {
    {"kinora", FourOxygenIsotherms,
     "Speed distribution of oxygen molecules at 70, 273, 300 and 373 K",
     "70、273、300 和 373 K 下氧分子的速率分布"},
    {"kinora_o2_373", Oxygen373K, "Speed distribution of oxygen molecules at 373 K",
     "373 K 下氧分子的速率分布"},
    {"kinora_he_300", Helium300K, "Speed distribution of helium atoms at 300 K",
     "300 K 下氦原子的速率分布"},
    // Other temperatures, masses and first speeds: every figure follows what is drawn.
    {"two_gases",
     {{{1000.0f, 0.004f}, {50.0f, 0.032f}}, 2, 1500.0f},
     "Speed distribution of gas molecules at 1000 and 50 K",
     "1000 和 50 K 下气体分子的速率分布"},
    {"unnamed_gas",
     {{{296.5f, 0.028f}}, 1, 0.0f},
     "Speed distribution of gas molecules at 296.5 K",
     "296.5 K 下气体分子的速率分布"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

const char* const EnglishHeadings =
    "Gas\tMolar mass (kg/mol)\tTemperature (K)\tMost probable speed (m/s)\tMean speed (m/s)\t"
    "Root-mean-square speed (m/s)\tPeak density (s/m)";
const char* const ChineseHeadings =
    "气体\t摩尔质量（kg/mol）\t温度（K）\t最概然速率（m/s）\t平均速率（m/s）\t"
    "方均根速率（m/s）\t峰值概率密度（s/m）";

// Exact float comparison works because the variants' masses come from the same literals; a mass
// that matches neither gets the generic word.
std::string GasCell(float molarMass, bool chinese) {
    if (molarMass == 0.032f) return chinese ? "氧气（O₂）" : "Oxygen (O₂)";
    if (molarMass == 0.004f) return chinese ? "氦气（He）" : "Helium (He)";
    return chinese ? "气体" : "Gas";
}

class ChartDescription : public testing::TestWithParam<Case> {};

TEST_P(ChartDescription, NamesTheCurvesAndGivesEachOnesSpeedsAndPeak) {
    const Case& c = GetParam();
    for (const bool chinese : {false, true}) {
        const std::string text = Described(
            c.variant, chinese ? DescriptionLanguage::Chinese : DescriptionLanguage::English);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        const std::vector<std::string> lines = Split(text, '\n');
        const size_t curves = static_cast<size_t>(c.variant.curveCount);
        // Title, headings, a row per curve, a blank line and three facts: 10 lines for four
        // curves. It is an ASSERT because the indexing below relies on it.
        ASSERT_EQ(lines.size(), 2 + curves + 1 + 3) << text;
        EXPECT_EQ(lines[0], chinese ? c.chinese : c.english);
        EXPECT_EQ(lines[1], chinese ? ChineseHeadings : EnglishHeadings);
        for (size_t i = 0; i < curves; ++i) {
            const CurveSpec& curve = c.variant.curves[i];
            const Expected expected = ExpectedFor(curve);
            const std::vector<std::string> cells = Split(lines[2 + i], '\t');
            ASSERT_EQ(cells.size(), 7u) << lines[2 + i];
            EXPECT_EQ(cells[0], GasCell(curve.molarMassKgPerMol, chinese));
            // The printed number must read back as the very same float, so a mass or temperature
            // shortened by rounding fails.
            EXPECT_EQ(std::strtof(cells[1].c_str(), nullptr), curve.molarMassKgPerMol) << cells[1];
            EXPECT_EQ(std::strtof(cells[2].c_str(), nullptr), curve.temperatureK) << cells[2];
            EXPECT_EQ(cells[3], std::to_string(expected.mostProbable));
            EXPECT_EQ(cells[4], std::to_string(expected.mean));
            EXPECT_EQ(cells[5], std::to_string(expected.rms));
            EXPECT_EQ(SignificantDigits(cells[6]), 3) << cells[6];
            // A peak of 0.001886 has a floored logarithm of -3, so the unit is 0.00001 and the
            // cell may be off by 0.000005: "0.00189" passes, "0.00188" does not.
            const long double unit =
                std::pow(10.0L, std::floor(std::log10(expected.peak)) - 2);  // of the 3rd digit
            EXPECT_LE(std::fabs(std::strtold(cells[6].c_str(), nullptr) - expected.peak), unit / 2)
                << cells[6] << " for " << static_cast<double>(expected.peak);
        }
        EXPECT_EQ(lines[2 + curves], "");

        // The samples counted here: from the first speed in steps while below the limit.
        int samples = 0;
        for (double v = c.variant.firstSpeed; v < SpeedLimit; v += SpeedStep) ++samples;
        const long first = std::lround(c.variant.firstSpeed);
        // The samples span one step fewer than their count, so this is the last speed still below
        // the limit.
        const long last = std::lround(c.variant.firstSpeed + (samples - 1) * SpeedStep);
        const std::string step = std::to_string(std::lround(SpeedStep));
        const std::string speeds = std::to_string(std::lround(AxisLength * SpeedPerChartUnit));
        const std::string density = "0.014";  // 7 units at 500 per s/m
        // Ties the written-out text above to the chart's scale: if either constant changes, this
        // stops the test.
        ASSERT_EQ(AxisLength / ChartUnitsPerDensity, 0.014f);
        const std::string facts =
            lines[3 + curves] + "\n" + lines[4 + curves] + "\n" + lines[5 + curves] + "\n";
        if (chinese)
            EXPECT_EQ(facts, "横轴\t速率，0 至 " + speeds + " m/s\n纵轴\t概率密度，0 至 " +
                                 density + " s/m\n采样速率\t" + std::to_string(first) + " 至 " +
                                 std::to_string(last) + " m/s，每隔 " + step + " m/s（共 " +
                                 std::to_string(samples) + " 个）\n");
        else
            EXPECT_EQ(facts, "Horizontal axis\tspeed, 0 to " + speeds +
                                 " m/s\nVertical axis\tprobability density, 0 to " + density +
                                 " s/m\nSample speeds\t" + std::to_string(first) + " to " +
                                 std::to_string(last) + " m/s, every " + step + " m/s (" +
                                 std::to_string(samples) + " speeds)\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, ChartDescription, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.label; });

// The figures a reader is given, pinned as written out for each program: its curves in order
// and its last sample speed.
TEST(ChartDescriptionFigures, AreThoseOfEachProgramsCurves) {
    for (const TestProgram& program : TestPrograms) {
        // The text comes from the program's own variant, while the expected values come from the
        // table's separate copy of the curves.
        const std::vector<std::string> lines =
            Split(Described(*program.variant, DescriptionLanguage::English), '\n');
        ASSERT_EQ(lines.size(), 6u + program.curves.curveCount) << program.name;
        for (int i = 0; i < program.curves.curveCount; ++i) {
            const std::vector<std::string> cells = Split(lines[2 + i], '\t');
            ASSERT_EQ(cells.size(), 7u);
            EXPECT_EQ(std::strtof(cells[2].c_str(), nullptr), program.curves.curves[i].temperatureK)
                << program.name << " curve " << i;
            EXPECT_EQ(std::strtof(cells[1].c_str(), nullptr),
                      program.curves.curves[i].molarMassKgPerMol);
        }
        const std::string samples = lines.back();
        EXPECT_NE(
            samples.find(" to " + std::to_string(std::lround(program.lastSampleSpeed)) + " m/s"),
            std::string::npos)
            << samples;
    }
}
}  // namespace
