#include "chart/chart_description.h"

#include <cmath>

#include "chart/axes.h"
#include "chart/speed_curve.h"
#include "model/speed_density.h"

namespace {
const double Pi = 3.141592653589793;

struct Gas {
    float molarMassKgPerMol;
    const char* name[2];      // the table's cell
    const char* particle[2];  // what the short name says moves
};
const Gas KnownGases[] = {
    {0.032f, {"Oxygen (O₂)", "氧气（O₂）"}, {"oxygen molecules", "氧分子"}},
    {0.004f, {"Helium (He)", "氦气（He）"}, {"helium atoms", "氦原子"}},
};
// A molar mass the program does not name, or curves of more than one gas.
const Gas AnyGas = {0.0f, {"Gas", "气体"}, {"gas molecules", "气体分子"}};

const Gas& GasOf(float molarMassKgPerMol) {
    for (const Gas& gas : KnownGases)
        if (gas.molarMassKgPerMol == molarMassKgPerMol) return gas;
    return AnyGas;
}

const Gas& VariantGas(const ChartVariant& variant) {
    for (int i = 1; i < variant.curveCount; ++i)
        if (variant.curves[i].molarMassKgPerMol != variant.curves[0].molarMassKgPerMol)
            return AnyGas;
    return GasOf(variant.curves[0].molarMassKgPerMol);
}

// Text past the capacity is dropped: the figures of a chart never come near it.
void Append(ChartDescription& out, const char* text) {
    while (*text && out.length < ChartDescriptionCapacity - 1) out.text[out.length++] = *text++;
    out.text[out.length] = '\0';
}

// Figures (and figures times the power of ten of their decimals) beyond this are written as
// this: no chart has them.
const double LargestFigure = 1e15;

// A plain decimal with this many decimals, rounded half away from zero.
void AppendFixed(ChartDescription& out, double value, int decimals) {
    if (value < 0.0) {
        Append(out, "-");
        value = -value;
    }
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) scale *= 10.0;
    const double scaled = (value < LargestFigure ? value : LargestFigure) * scale;
    unsigned long long units =
        static_cast<unsigned long long>(scaled < LargestFigure ? scaled + 0.5 : LargestFigure);
    char digits[32];
    int count = 0;
    while (units > 0 || count <= decimals) {
        if (count == decimals && decimals > 0) digits[count++] = '.';
        digits[count++] = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    char reversed[33];
    for (int i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
    reversed[count] = '\0';
    Append(out, reversed);
}

void AppendWhole(ChartDescription& out, double value) { AppendFixed(out, value, 0); }

// Three significant digits, as many decimals as that takes (0.00435, 1.50, 0.0140).
void AppendThreeDigits(ChartDescription& out, double value) {
    int decimals = 2;
    double magnitude = value < 0.0 ? -value : value;
    while (magnitude > 0.0 && magnitude < 0.9995 && decimals < 20) {
        magnitude *= 10.0;
        ++decimals;
    }
    while (magnitude >= 9.995 && decimals > 0) {
        magnitude /= 10.0;
        --decimals;
    }
    AppendFixed(out, value, decimals);
}

// The fewest decimals that read back as the same float: 70, 296.5, 0.032.
void AppendShortest(ChartDescription& out, float value) {
    int decimals = 0;
    double scale = 1.0;
    while (decimals < 9 &&
           static_cast<float>(std::round(static_cast<double>(value) * scale) / scale) != value) {
        ++decimals;
        scale *= 10.0;
    }
    AppendFixed(out, value, decimals);
}

// "70, 273, 300 and 373 K"; "70、273、300 和 373 K".
void AppendTemperatures(ChartDescription& out, const ChartVariant& variant, bool chinese) {
    for (int i = 0; i < variant.curveCount; ++i) {
        if (i > 0)
            Append(out, i == variant.curveCount - 1 ? (chinese ? " 和 " : " and ")
                                                    : (chinese ? "、" : ", "));
        AppendShortest(out, variant.curves[i].temperatureK);
    }
    Append(out, " K");
}

void AppendCurveRow(ChartDescription& out, const CurveSpec& curve, bool chinese) {
    const CurveFacts facts = MeasureCurve(curve);
    Append(out, GasOf(curve.molarMassKgPerMol).name[chinese]);
    Append(out, "\t");
    AppendShortest(out, curve.molarMassKgPerMol);
    Append(out, "\t");
    AppendShortest(out, curve.temperatureK);
    Append(out, "\t");
    AppendWhole(out, facts.mostProbableSpeed);
    Append(out, "\t");
    AppendWhole(out, facts.meanSpeed);
    Append(out, "\t");
    AppendWhole(out, facts.rmsSpeed);
    Append(out, "\t");
    AppendThreeDigits(out, facts.peakDensity);
    Append(out, "\n");
}

// The picture's facts in each language, around its figures.
struct FactWords {
    const char* speedAxis;    // then the range's top
    const char* densityAxis;  // then the range's top
    const char* samples;      // then the first sample
    const char* to;
    const char* every;  // after the last sample, then the step
    const char* count;  // after the step, then the number of samples
    const char* end;
};
const FactWords Facts[2] = {
    {"Horizontal axis\tspeed, 0 to ", " m/s\nVertical axis\tprobability density, 0 to ",
     " s/m\nSample speeds\t", " to ", " m/s, every ", " m/s (", " speeds)\n"},
    {"横轴\t速率，0 至 ", " m/s\n纵轴\t概率密度，0 至 ", " s/m\n采样速率\t", " 至 ", " m/s，每隔 ",
     " m/s（共 ", " 个）\n"},
};

// The axes' ranges, and the speeds as the drawing code samples them (no gas changes those).
void AppendPictureFacts(ChartDescription& out, float firstSpeed, bool chinese) {
    SpeedCurve samples;
    SpeedCurveSegments({1.0f, 1.0f}, firstSpeed, samples);
    const float lastSpeed = firstSpeed + SpeedStep * static_cast<float>(samples.count - 1);
    const FactWords& words = Facts[chinese];
    Append(out, words.speedAxis);
    AppendWhole(out, AxisLength * SpeedPerChartUnit);
    Append(out, words.densityAxis);
    // A bound, not a measurement: its trailing zeros say nothing.
    AppendShortest(out, AxisLength / ChartUnitsPerDensity);
    Append(out, words.samples);
    AppendShortest(out, firstSpeed);
    Append(out, words.to);
    AppendShortest(out, lastSpeed);
    Append(out, words.every);
    AppendShortest(out, SpeedStep);
    Append(out, words.count);
    AppendWhole(out, samples.count);
    Append(out, words.end);
}
}  // namespace

CurveFacts MeasureCurve(const CurveSpec& curve) {
    // The molecular mass and 2kT as the density has them.
    const SpeedDensityTerms terms =
        SpeedDensityTermsFor(curve.temperatureK, curve.molarMassKgPerMol);
    const double kTPerMass = static_cast<double>(terms.twoKT) / 2.0 / terms.molecularMass;
    const double mostProbable = std::sqrt(2.0 * kTPerMass);
    return {mostProbable, std::sqrt(8.0 * kTPerMass / Pi), std::sqrt(3.0 * kTPerMass),
            MaxwellSpeedDensity(curve.temperatureK, curve.molarMassKgPerMol,
                                static_cast<float>(mostProbable))};
}

void DescribeChart(const ChartVariant& variant, DescriptionLanguage language,
                   ChartDescription& out) {
    const bool chinese = language == DescriptionLanguage::Chinese;
    out.length = 0;
    out.text[0] = '\0';
    if (variant.curveCount > 0) {
        const char* const particle = VariantGas(variant).particle[chinese];
        if (chinese) {
            AppendTemperatures(out, variant, true);
            Append(out, " 下");
            Append(out, particle);
            Append(out, "的速率分布");
        } else {
            Append(out, "Speed distribution of ");
            Append(out, particle);
            Append(out, " at ");
            AppendTemperatures(out, variant, false);
        }
    }
    Append(out, chinese ? "\n气体\t摩尔质量（kg/mol）\t温度（K）\t最概然速率（m/s）\t"
                          "平均速率（m/s）\t方均根速率（m/s）\t峰值概率密度（s/m）\n"
                        : "\nGas\tMolar mass (kg/mol)\tTemperature (K)\t"
                          "Most probable speed (m/s)\tMean speed (m/s)\t"
                          "Root-mean-square speed (m/s)\tPeak density (s/m)\n");
    for (int i = 0; i < variant.curveCount; ++i) AppendCurveRow(out, variant.curves[i], chinese);
    Append(out, "\n");
    AppendPictureFacts(out, variant.firstSpeed, chinese);
}
