#pragma once

#include <gtest/gtest.h>

#include <string>

#include "chart/chart_description.h"

// A variant's description as text, its length checked against what the writer counted.
inline std::string Described(const ChartVariant& variant, DescriptionLanguage language) {
    static ChartDescription description;
    DescribeChart(variant, language, description);
    EXPECT_EQ(std::string(description.text).size(), static_cast<size_t>(description.length));
    return description.text;
}
