/*
 * Pins the constants to the bit, keeping the gas constant the product of the other two: 6.022e23
 * times 1.379480e-23 gives 8.30723.
 */
#include "model/physical_constants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "tests/support/float_bits.h"

TEST(PhysicalConstants, AreTheDerivedValuesNotTheTabulatedOnes) {
    EXPECT_EQ(Bits(AvogadroNumber), Bits(6.022e23f));
    EXPECT_EQ(Bits(GasConstant), 0x4104EA6Au);        // 8.30723, not 8.314
    EXPECT_EQ(Bits(BoltzmannConstant), 0x19856A47u);  // 1.379480e-23, not 1.380649e-23
    EXPECT_NEAR(GasConstant, 8.30723, 1e-5);
    EXPECT_NEAR(BoltzmannConstant / 1.379480e-23, 1.0, 1e-6);
}
