// The text form of amounts of fish.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/GoldUtils.h"

namespace {

using Nimbra::GoldUtils;

// Pins the text of an amount at the edges where rounding or the choice of unit changes it. The
// first table covers ordinary amounts, negatives and NaN, the second those that round up into the
// next unit or lie beyond the last one, and the final test the unit tables themselves. Four
// significant digits are kept: 123456 is 12.3456 units of ten thousand, shown as 12.35.
TEST(GoldUtilsTest, AmountsAreShownInUnitsOfTenThousand) {
    struct Case {
        double num;
        const char* text;
    } cases[] = {
        {0, "0"},
        {0.5, "1"},
        {9999, "9999"},
        {9999.6, "10000"},
        {10000, "10000"},  // a power itself stays in the lower unit
        {10000.5, "1万"},
        {25000, "2.5万"},
        {123456, "12.35万"},
        {12345678, "1235万"},
        {99994999, "9999万"},
        {300000000, "3亿"},
        {5.5e12, "5.5兆"},
        {1.2345e17, "12.35京"},
        {7e44, "7载"},
        {-5, "-5"},
        {-0.4, "0"},
        {std::nan(""), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoldUtils::ConvertNumAbbreviation(c.num), c.text) << c.num;
}

// The unit is settled after rounding. 99995000 is 9999.5 ten-thousands, which rounds to 10000 and
// so moves up a unit, while 99994999 in the table above rounds down to 9999 and stays.
TEST(GoldUtilsTest, AmountsJustBelowAUnitShowOneOfTheNextUnit) {
    struct Case {
        double num;
        const char* text;
    } cases[] = {
        {99995000, "1亿"},
        {99999999, "1亿"},
        {1e8, "1亿"},
        {100000001, "1亿"},
        {9.9996e11, "1兆"},
        {1e12, "1兆"},
        {9.99999e43, "1载"},
        // Beyond the highest unit the general form's exponent remains.
        {1.5e48, "1.5E+04载"},
        {std::numeric_limits<double>::max(), "1.798E+264载"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoldUtils::ConvertNumAbbreviation(c.num), c.text) << c.num;
}

TEST(GoldUtilsTest, UnitTables) {
    // Entries are powers of ten in steps of four, so index 11 holds 44 and index 2 is the unit for
    // 10^8.
    EXPECT_EQ(GoldUtils::s_digitNum[11], 44);
    EXPECT_STREQ(GoldUtils::s_digitCN[0], "");
    EXPECT_STREQ(GoldUtils::s_digitCN[2], "亿");
}

}  // namespace
