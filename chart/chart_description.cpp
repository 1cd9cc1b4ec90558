/*
 * Turns a chart variant into tab-separated text in English or Chinese. DescribeChart appends the
 * parts in order to one string; MeasureCurve supplies the physical figures of each row, and small
 * helpers turn numbers into text. Axis ranges, sample count and peak density come from the
 * constants and functions that the drawing uses, so the text follows a change there. The language
 * becomes an index, 0 for English and 1 for Chinese, into the paired names.
 */
#include "chart/chart_description.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "chart/axes.h"
#include "chart/speed_curve.h"
#include "model/speed_density.h"

namespace {
const double Pi = 3.141592653589793;

struct Gas {
    float molarMassKgPerMol;
    const char* name[2];     // the table's cell
    const char* particle[2]; // what the short name says moves
};
const Gas KnownGases[] = {
    {0.032f, {"Oxygen (O₂)", "氧气（O₂）"},
     {"oxygen molecules", "氧分子"}},
    {0.004f, {"Helium (He)", "氦气（He）"}, {"helium atoms", "氦原子"}},
};
// A molar mass the program does not name, or curves of more than one gas.
const Gas AnyGas = {0.0f, {"Gas", "气体"}, {"gas molecules", "气体分子"}};

const Gas& GasOf(float molarMassKgPerMol) {
    // The floats are compared exactly: a molar mass even one float step away from 0.032f is not
    // oxygen here and gets AnyGas.
    for (const Gas& gas : KnownGases)
        if (gas.molarMassKgPerMol == molarMassKgPerMol) return gas;
    return AnyGas;
}

std::string Printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// std::round takes halves away from zero, where printf alone would usually round an exact half to
// even: 2.5 gives 3, not 2.
std::string WholeNumber(double value) { return Printed("%.0f", std::round(value)); }

// Three significant digits in plain decimals; `trimmed` drops the trailing zeros of a bound.
std::string ThreeDigits(double value, bool trimmed) {
    // Zero has no logarithm, so it must leave before the decimals are worked out.
    if (value == 0.0) return "0";
    // The exponent of the leading digit sets the decimals: 0.014 has exponent -2, so 4 decimals
    // give 0.0140, or 0.014 once trimmed. From 1000 up the count is negative and is held at 0,
    // which prints the whole digits.
    const int decimals = 2 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals > 0 ? decimals : 0, value);
    std::string text = buffer;
    // Without a decimal point the zeros belong to the number: 100 must not become 1.
    if (trimmed && text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// The fewest decimals that read back as the same float: 70, 0.032.
std::string Shortest(float value) {
    char text[64];
    // For 0.032f the tries are 0, 0.0, 0.03 and 0.032, and the last reads back equal. After 11
    // decimals the loop gives up, and the text may then be inexact.
    for (int decimals = 0; decimals < 12; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::string TemperatureList(const ChartVariant& variant, int language) {
    std::string list;
    for (int i = 0; i < variant.curveCount; ++i) {
        if (i > 0)
            list += i == variant.curveCount - 1 ? (language == 0 ? " and " : " 和 ")
                                                : (language == 0 ? ", " : "、");
        list += Shortest(variant.curves[i].temperatureK);
    }
    return list + " K";
}

// Reads curves[0] unconditionally, so the variant needs at least one curve; DescribeChart checks
// that first. One differing molar mass makes the title generic, while the table rows still look up
// each curve's own gas.
const Gas& VariantGas(const ChartVariant& variant) {
    const Gas& first = GasOf(variant.curves[0].molarMassKgPerMol);
    for (int i = 1; i < variant.curveCount; ++i)
        if (variant.curves[i].molarMassKgPerMol != variant.curves[0].molarMassKgPerMol)
            return AnyGas;
    return first;
}
}  // namespace

CurveFacts MeasureCurve(const CurveSpec& curve) {
    // The molecular mass and 2kT as the density has them.
    const SpeedDensityTerms terms =
        SpeedDensityTermsFor(curve.temperatureK, curve.molarMassKgPerMol);
    // kT/m is the square of a speed. Oxygen at 300 K has about 77,880 m²/s², which gives 395, 445
    // and 483 m/s for the three speeds.
    const double kTPerMass = static_cast<double>(terms.twoKT) / 2.0 / terms.molecularMass;
    const double mostProbable = std::sqrt(2.0 * kTPerMass);
    return {mostProbable, std::sqrt(8.0 * kTPerMass / Pi), std::sqrt(3.0 * kTPerMass),
            MaxwellSpeedDensity(curve.temperatureK, curve.molarMassKgPerMol,
                                static_cast<float>(mostProbable))};
}

std::string DescribeChart(const ChartVariant& variant, DescriptionLanguage language) {
    const int l = language == DescriptionLanguage::English ? 0 : 1;
    std::string text;
    if (variant.curveCount > 0) {
        const std::string gas = VariantGas(variant).particle[l];
        const std::string temperatures = TemperatureList(variant, l);
        text += l == 0 ? "Speed distribution of " + gas + " at " + temperatures
                       : temperatures + " 下" + gas + "的速率分布";
    }
    // Written even without curves, so the headings stay on the second line.
    text += "\n";
    text += l == 0 ? "Gas\tMolar mass (kg/mol)\tTemperature (K)\tMost probable speed (m/s)\t"
                     "Mean speed (m/s)\tRoot-mean-square speed (m/s)\tPeak density (s/m)\n"
                   : "气体\t摩尔质量（kg/mol）\t"
                     "温度（K）\t最概然速率（m/s）\t"
                     "平均速率（m/s）\t"
                     "方均根速率（m/s）\t"
                     "峰值概率密度（s/m）\n";
    for (int i = 0; i < variant.curveCount; ++i) {
        const CurveSpec& curve = variant.curves[i];
        const CurveFacts facts = MeasureCurve(curve);
        text += std::string(GasOf(curve.molarMassKgPerMol).name[l]) + "\t" +
                Shortest(curve.molarMassKgPerMol) + "\t" + Shortest(curve.temperatureK) + "\t" +
                WholeNumber(facts.mostProbableSpeed) + "\t" + WholeNumber(facts.meanSpeed) +
                "\t" + WholeNumber(facts.rmsSpeed) + "\t" + ThreeDigits(facts.peakDensity, false) +
                "\n";
    }
    text += "\n";

    // The axes end at 7 * 250 = 1750 m/s and 7 / 500 = 0.014 s/m.
    const std::string speedRange = "0" + std::string(l == 0 ? " to " : " 至 ") +
                                   WholeNumber(AxisLength * SpeedPerChartUnit) + " m/s";
    const std::string densityRange = "0" + std::string(l == 0 ? " to " : " 至 ") +
                                     ThreeDigits(AxisLength / ChartUnitsPerDensity, true) +
                                     " s/m";
    // The speeds as the drawing code samples them, which no gas changes.
    SpeedCurve samples;
    SpeedCurveSegments({1.0f, 1.0f}, variant.firstSpeed, samples);
    // The first sample is at firstSpeed itself, hence count - 1 steps: 200 samples from 0 end at
    // 10 * 199 = 1990 m/s, and from 5 at 1995.
    const float lastSpeed = variant.firstSpeed + SpeedStep * static_cast<float>(samples.count - 1);
    const std::string first = Shortest(variant.firstSpeed);
    const std::string last = Shortest(lastSpeed);
    const std::string step = Shortest(SpeedStep);
    const std::string count = std::to_string(samples.count);
    if (l == 0) {
        text += "Horizontal axis\tspeed, " + speedRange + "\n";
        text += "Vertical axis\tprobability density, " + densityRange + "\n";
        text += "Sample speeds\tevery " + step + " m/s from " + first + " to " + last + " m/s (" +
                count + " speeds)\n";
    } else {
        text += "横轴\t速率，" + speedRange + "\n";
        text += "纵轴\t概率密度，" + densityRange + "\n";
        text += "采样速率\t" + first + " 至 " + last + " m/s，每隔 " +
                step + " m/s（共 " + count + " 个）\n";
    }
    return text;
}
