/*
 * Checks the points SpeedCurveSegments produces, first for each test program's variant and then
 * for single curves at chosen first speeds. The variant is compared with the table of expected
 * curves, then sampled, and each sample is checked against the density function and the chart's
 * scales. x is the speed over 250 and y the density times 500. The peak cases go through
 * HighestPoint instead and compare its result with quoted figures.
 */
#include "chart/speed_curve.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "chart/variants.h"
#include "model/speed_density.h"
#include "tests/support/chart_projection.h"
#include "tests/support/programs.h"

namespace {
class EveryVariant : public testing::TestWithParam<TestProgram> {};

TEST_P(EveryVariant, DrawsItsCurvesInOrderFromItsFirstSpeed) {
    const ChartVariant& expected = GetParam().curves;
    const ChartVariant& variant = *GetParam().variant;
    // Fatal, because the loop indexes the variant's curves by the expected count.
    ASSERT_EQ(variant.curveCount, expected.curveCount);
    for (int i = 0; i < expected.curveCount; ++i) {
        EXPECT_EQ(variant.curves[i].temperatureK, expected.curves[i].temperatureK) << "curve " << i;
        EXPECT_EQ(variant.curves[i].molarMassKgPerMol, expected.curves[i].molarMassKgPerMol)
            << "curve " << i;
    }
    EXPECT_EQ(variant.firstSpeed, expected.firstSpeed);
}

TEST_P(EveryVariant, SamplesTwoHundredSegmentsUpToTheLastSpeedBelowTheLimit) {
    const TestProgram& program = GetParam();
    const ChartVariant* variant = program.variant;
    for (int i = 0; i < variant->curveCount; ++i) {
        const CurveSpec& curveSpec = variant->curves[i];
        SpeedCurve curve;
        SpeedCurveSegments(curveSpec, variant->firstSpeed, curve);
        // Fatal too: the checks below read up to segment 199.
        ASSERT_EQ(curve.count, 200);

        EXPECT_EQ(curve.segments[0].from.x, 0.0f);
        EXPECT_EQ(curve.segments[0].from.y, 0.0f);
        EXPECT_EQ(curve.segments[0].to.x, variant->firstSpeed / 250.0f);
        for (int s = 0; s < curve.count; ++s) {
            const ChartSegment& segment = curve.segments[s];
            // From a first speed of 5 the last sample, s = 199, is at 5 + 1990 = 1995 m/s.
            const float v = variant->firstSpeed + 10.0f * s;
            ASSERT_TRUE(segment.hasColor);
            EXPECT_EQ(segment.color.r, 1.0f);
            EXPECT_EQ(segment.color.g, 1.0f);
            EXPECT_EQ(segment.color.b, 0.0f);
            EXPECT_FLOAT_EQ(segment.to.x, v / 250.0f);
            // Compared bit for bit, so the sampled speed must come to the very float formed above;
            // a step that rounds differently shows here.
            EXPECT_EQ(segment.to.y,
                      MaxwellSpeedDensity(curveSpec.temperatureK, curveSpec.molarMassKgPerMol, v) *
                          500.0f);
            if (s > 0) {  // a polyline drawn as independent pairs
                EXPECT_EQ(segment.from.x, curve.segments[s - 1].to.x);
                EXPECT_EQ(segment.from.y, curve.segments[s - 1].to.y);
            }
        }
        EXPECT_FLOAT_EQ(curve.segments[199].to.x, program.lastSampleSpeed / 250.0f);
        EXPECT_LT(curve.segments[199].to.x, 8.0f);  // 2000 m/s is never sampled
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryVariant, testing::ValuesIn(TestPrograms), CaseNames());

// At v = 0 the density is 0 as well, so the first sample falls on the starting point. The segment
// is still kept, and the last sample is at 1990 m/s: 1990 / 250 = 7.96.
TEST(SpeedCurve, FromRestTheFirstSegmentIsDegenerateAtTheOrigin) {
    SpeedCurve curve;
    SpeedCurveSegments(FourOxygenIsotherms.curves[0], 0.0f, curve);
    const ChartSegment& first = curve.segments[0];
    EXPECT_EQ(first.from.x, 0.0f);
    EXPECT_EQ(first.from.y, 0.0f);
    EXPECT_EQ(first.to.x, 0.0f);
    EXPECT_EQ(first.to.y, 0.0f);
    EXPECT_FLOAT_EQ(curve.segments[199].to.x, 7.96f);
}

TEST(SpeedCurve, FromFiveTheLastSampleIsAt1995) {
    SpeedCurve curve;
    SpeedCurveSegments(Oxygen373K.curves[0], 5.0f, curve);
    EXPECT_FLOAT_EQ(curve.segments[0].to.x, 0.02f);
    EXPECT_FLOAT_EQ(curve.segments[199].to.x, 7.98f);
}

// A curve and the chart position of its peak. For oxygen at 373 K the peak speed is about 440 m/s,
// so x = 440 / 250 = 1.76, and the density there, 1.8865e-3, times 500 gives y = 0.943.
struct PeakCase {
    const char* gas;  // as the case's name says it
    CurveSpec curve;
    float firstSpeed;
    float x;
    float y;
    float yTolerance;  // half a unit in the last quoted digit
};

// "Oxygen373KFrom5": the gas, its temperature and the first sample speed.
std::string CaseName(const PeakCase& c) {
    // The casts drop the decimals: std::to_string of a float would put a point in the name, which
    // GoogleTest does not accept.
    return c.gas + std::to_string(int(c.curve.temperatureK)) + "KFrom" +
           std::to_string(int(c.firstSpeed));
}

void PrintTo(const PeakCase& c, std::ostream* out) { *out << CaseName(c); }

class CurvePeak : public testing::TestWithParam<PeakCase> {};

TEST_P(CurvePeak, LiesWhereTheDistributionPeaks) {
    const PeakCase& c = GetParam();
    const ChartPoint top = HighestPoint(c.curve, c.firstSpeed);
    // The nearest sample is at most 0.02 from the true peak; the rest allows for the rounding of
    // the quoted x.
    EXPECT_NEAR(top.x, c.x, 0.025);  // samples lie 0.04 apart
    EXPECT_NEAR(top.y, c.y, c.yTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, CurvePeak,
    testing::Values(PeakCase{"Oxygen", {373, 0.032f}, 5, 1.76f, 0.943f, 0.0005f},
                    PeakCase{"Helium", {300, 0.004f}, 5, 4.47f, 0.372f, 0.0005f},
                    PeakCase{"Oxygen", {70, 0.032f}, 0, 0.76f, 2.18f, 0.005f}),
    [](const auto& info) { return CaseName(info.param); });

// Steps of 10 from -500 to below 2000 would make 250 samples, so here the segment limit has to end
// the loop, not the speed limit.
TEST(SpeedCurve, NeverWritesPastItsStorageWhateverTheFirstSpeed) {
    SpeedCurve curve;
    SpeedCurveSegments(Oxygen373K.curves[0], -500.0f, curve);
    EXPECT_EQ(curve.count, SpeedCurveSegmentCount);
}
}  // namespace
