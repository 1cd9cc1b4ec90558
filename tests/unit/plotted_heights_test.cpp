// Every height the programs plot, to the bit, against a table computed once by an independent
// implementation of the density (plotted_heights.py beside the table). A change of any step's
// precision changes some of these bits; a program the table lacks, or a row of the table no
// program plots, fails too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "chart/speed_curve.h"
#include "tests/support/float_bits.h"
#include "tests/support/programs.h"

namespace {
std::string Key(const std::string& program, int curve, float speed) {
    char key[64];
    std::snprintf(key, sizeof key, "%s %d %g", program.c_str(), curve, speed);
    return key;
}

// "program curve speed bits" per line; # starts a comment.
std::map<std::string, uint32_t> ReadTable() {
    std::map<std::string, uint32_t> table;
    std::ifstream file(KINORA_PLOTTED_HEIGHTS);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string program;
        int curve = 0;
        float speed = 0;
        uint32_t bits = 0;
        fields >> program >> curve >> speed >> std::hex >> bits;
        table[Key(program, curve, speed)] = bits;
    }
    return table;
}

SpeedCurve s_curve;
}  // namespace

TEST(PlottedHeights, AreThoseOfTheIndependentTableToTheBit) {
    const std::map<std::string, uint32_t> table = ReadTable();
    ASSERT_FALSE(table.empty()) << "table " << KINORA_PLOTTED_HEIGHTS;
    int compared = 0;
    int differing = 0;
    for (const TestProgram& program : TestPrograms) {
        const ChartVariant& variant = *program.variant;
        for (int c = 0; c < variant.curveCount; ++c) {
            SpeedCurveSegments(variant.curves[c], variant.firstSpeed, s_curve);
            ASSERT_EQ(s_curve.count, SpeedCurveSegmentCount);
            for (int s = 0; s < s_curve.count; ++s) {
                const float speed = variant.firstSpeed + SpeedStep * s;
                const auto expected = table.find(Key(program.name, c, speed));
                ASSERT_NE(expected, table.end()) << Key(program.name, c, speed) << " not in table";
                ++compared;
                const uint32_t bits = Bits(s_curve.segments[s].to.y);
                if (bits == expected->second) continue;
                if (++differing <= 5)
                    ADD_FAILURE() << expected->first << ": height " << std::hex << bits
                                  << ", table " << expected->second;
            }
        }
    }
    EXPECT_EQ(size_t(compared), table.size()) << "rows of the table that no program plots";
    EXPECT_EQ(differing, 0) << "of " << compared << " plotted heights differ from the table";
}
