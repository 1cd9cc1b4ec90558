// Each product rounds before the sum it is added to, as the densities' bits are worked out: a
// build that fused a*b+c into one multiply-add would keep the product's lowest bits here.
#include <gtest/gtest.h>

namespace {
// Read at run time, as the program's inputs are, so that nothing is folded while compiling.
volatile double DoubleFactor = 1.0 + 0x1p-30;  // squared: 1 + 2^-29 + 2^-60
volatile double DoubleSquareRounded = 1.0 + 0x1p-29;
volatile float FloatFactor = 1.0f + 0x1p-13f;  // squared: 1 + 2^-12 + 2^-26
volatile float FloatSquareRounded = 1.0f + 0x1p-12f;
}  // namespace

TEST(UnfusedProducts, DoubleProductRoundsBeforeItIsAdded) {
    const double a = DoubleFactor, c = -DoubleSquareRounded;
    EXPECT_EQ(a * a + c, 0.0) << "fused: 2^-60 survives";
}

TEST(UnfusedProducts, FloatProductRoundsBeforeItIsAdded) {
    const float a = FloatFactor, c = -FloatSquareRounded;
    EXPECT_EQ(a * a + c, 0.0f) << "fused: 2^-26 survives";
}
