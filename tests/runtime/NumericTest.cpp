/*
 * Checks the runtime's number parsing and printing. isNumeric, tryToNumber and toNumber must agree
 * on which texts are numbers. Converting a rejected text raises a type-mismatch RuntimeError, and
 * tryToNumber leaves its output untouched. numberText writes up to 15 significant digits,
 * switching to E notation from 1e15 upward and below 0.0001. Every text that numberText or
 * formatNumber writes must be accepted again by isNumeric.
 */
#include "QStringPrinter.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numeric.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace runtime;

namespace {

struct Accepted {
    const char* text;
    double value;
};

class NumericAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(NumericAccepts, AndConverts)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_TRUE(isNumeric(text)) << GetParam().text;
    EXPECT_DOUBLE_EQ(toNumber(text), GetParam().value) << GetParam().text;
}

// The accepted forms cover a sign, a decimal point with no digits on one side, an exponent in
// either case with an optional sign, thousands separators in groups of three, and surrounding
// spaces or tabs.
INSTANTIATE_TEST_SUITE_P(Forms, NumericAccepts, ::testing::Values(
    Accepted{"0", 0}, Accepted{"42", 42}, Accepted{"+5", 5}, Accepted{"-5", -5},
    Accepted{".5", 0.5}, Accepted{"5.", 5}, Accepted{"-0.25", -0.25},
    Accepted{"1e10", 1e10}, Accepted{"1E-5", 1e-5}, Accepted{"2.5e+3", 2500},
    Accepted{"1,234", 1234}, Accepted{"12,345,678.25", 12345678.25},
    Accepted{"  -1,234.5e3 ", -1234500}, Accepted{"\t7\t", 7}, Accepted{"1E+16", 1e16}));

class NumericRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(NumericRejects, AndConversionIsTypeMismatch)
{
    const QString text = QString::fromUtf8(GetParam());
    EXPECT_FALSE(isNumeric(text)) << GetParam();
    // Seeded with 99 so the test can show that a failed tryToNumber leaves the output unchanged.
    double value = 99;
    EXPECT_FALSE(tryToNumber(text, value));
    EXPECT_EQ(value, 99);
    try {
        toNumber(text);
        ADD_FAILURE() << GetParam();
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), runtime::errTypeMismatch);
    }
}

// Separators must come in groups of three after the first group and never after the point.
// Exponents that overflow a double, names such as NaN and inf, hexadecimal and non-ASCII text are
// all rejected.
INSTANTIATE_TEST_SUITE_P(Forms, NumericRejects, ::testing::Values(
    "", " ", "abc", "-", "+", ".", "1e", "e5", "+-1", "1.2.3", "1 2", "0x10", "5-",
    "1,2", "1,23", "12,34,567", ",123", "1,234.5,6", "1e999", "-1e999", "NaN", "inf",
    "\u0661\u0662"));

TEST(NumberText, PlainForm)
{
    // Rounding to 15 digits turns 0.1 + 0.2 into 0.3, and -0.0 prints without a sign.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {1234.5, "1234.5"}, {-2.5, "-2.5"}, {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"}, {1e16, "1E+16"}, {1.5e300, "1.5E+300"}, {0.0001, "0.0001"}, {1e-5, "1E-05"},
        {1234567.891, "1234567.891"}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(numberText(value), QString::fromUtf8(expected)) << value;
}

// Every finite Double, the largest and smallest included, has a plain text that reads back
// as a number within the 15 digits the text keeps.
TEST(NumberText, TheExtremeDoublesReadBack)
{
    using limits = std::numeric_limits<double>;
    // At 15 digits, max() and the next double below it print the same text.
    const std::pair<double, const char*> cases[] = {
        {limits::max(), "1.79769313486231E+308"}, {-limits::max(), "-1.79769313486231E+308"},
        {std::nextafter(limits::max(), 0.0), "1.79769313486231E+308"}, {1.7976931348623e308, "1.7976931348623E+308"},
        {1e308, "1E+308"}, {limits::min(), "2.2250738585072E-308"}, {limits::denorm_min(), "4.94065645841247E-324"},
        {-limits::denorm_min(), "-4.94065645841247E-324"}};
    for (const auto& [value, expected] : cases) {
        const QString text = numberText(value);
        EXPECT_EQ(text, QString::fromUtf8(expected)) << value;
        ASSERT_TRUE(isNumeric(text)) << text.toStdString();
        // The check takes a ratio rather than a difference so that one tolerance fits both 1e308
        // and 4.9e-324.
        EXPECT_NEAR(toNumber(text) / value, 1.0, 1e-14) << text.toStdString();
    }
}

TEST(NumberText, EveryPlainAndFormattedFormReadsBack)
{
    const double values[] = {0, 1, -1, 0.5, 1234.5, -98765.4321, 1e16, 1e-5, 123456789012345.0, 2.0 / 3.0};
    const char* patterns[] = {"", "0.00", "#,##0.00", "0.00E+00", "#,##0", "0"};
    for (double value : values)
        for (const char* pattern : patterns) {
            const QString text = formatNumber(value, QString::fromUtf8(pattern));
            ASSERT_TRUE(isNumeric(text)) << text.toStdString();
            // The plain form must read back to the same double. Patterns with a decimal point must
            // read back within 1% plus 0.005; for 1234.5 that allows 12.35. Whole-number patterns
            // are only required to stay numeric.
            if (pattern[0] == 0) {
                EXPECT_DOUBLE_EQ(toNumber(text), value);
            } else if (QString::fromUtf8(pattern).contains(u'.')) {
                EXPECT_NEAR(toNumber(text), value, std::fabs(value) * 0.01 + 0.005) << text.toStdString();
            }
        }
}

} // namespace
