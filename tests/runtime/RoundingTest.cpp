/*
 * Checks round-half-to-even and the whole-number conversions built on it. toInteger and toLong
 * raise errOverflow when the rounded value leaves the 16- or 32-bit range, or when the input is
 * NaN or infinite. wholeTwips also sends halves to the even neighbour.
 */
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Rounding.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>

using namespace runtime;

namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, double> cases[] = {
        {100.5, 100}, {101.5, 102}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-2.5, -2}, {-3.5, -4},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7, 7}, {-7.2, -7}, {4503599627370495.5, 4503599627370496}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}

// Passes only when the call throws a RuntimeError numbered errOverflow. A normal return records a
// failure, and other exception types propagate.
void expectOverflow(const std::function<void()>& call, const char* what)
{
    try {
        call();
        ADD_FAILURE() << what << " did not overflow";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), runtime::errOverflow) << what;
    }
}

TEST(WholeNumbers, SixteenBitLimits)
{
    EXPECT_EQ(toInteger(32767.4), 32767);
    EXPECT_EQ(toInteger(-32768.5), -32768); // rounds to the even -32768, which fits
    EXPECT_EQ(toInteger(-2.5), -2);
    // 32767.5 rounds to the even 32768, one past the limit, while 32767.4 still fits.
    expectOverflow([] { toInteger(32767.5); }, "32767.5");
    expectOverflow([] { toInteger(-32768.6); }, "-32768.6");
    expectOverflow([] { toInteger(40000); }, "40000");
}

TEST(WholeNumbers, ThirtyTwoBitLimits)
{
    EXPECT_EQ(toLong(2147483647.0), 2147483647);
    // -2147483648.5 rounds to the even -2147483648, exactly the 32-bit minimum.
    EXPECT_EQ(toLong(-2147483648.5), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(toLong(100.5), 100);
    EXPECT_EQ(wholeTwips(101.5), 102);
    // Rounds to 2147483648, one past the maximum.
    expectOverflow([] { toLong(2147483647.5); }, "2147483647.5");
    expectOverflow([] { toLong(-2147483649.0); }, "-2147483649");
    expectOverflow([] { toLong(std::numeric_limits<double>::quiet_NaN()); }, "NaN");
    expectOverflow([] { toLong(std::numeric_limits<double>::infinity()); }, "inf");
    expectOverflow([] { toInteger(-std::numeric_limits<double>::infinity()); }, "-inf");
}

} // namespace
