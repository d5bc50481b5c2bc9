#include "QStringPrinter.h"
#include "platform/runtime/Format.h"
#include <gtest/gtest.h>

using namespace runtime;

namespace {

struct NumberCase {
    double value;
    const char* pattern;
    const char* expected;
};

class FormatNumberTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTable, Formats)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
        << c.value << " with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(Patterns, FormatNumberTable, ::testing::Values(
    NumberCase{1234.5, "", "1234.5"},
    NumberCase{1234.5, "0.00", "1234.50"},
    NumberCase{0.0, "0.00", "0.00"},
    NumberCase{100.5, "0", "101"},            // half away from zero, unlike whole-number conversion
    NumberCase{-3.5, "0", "-4"},
    NumberCase{1.005, "0.00", "1.01"},        // the decimal form counts, not the binary one
    NumberCase{2.675, "0.00", "2.68"},
    NumberCase{-0.001, "0.00", "0.00"},       // no sign on a value that rounds to zero
    NumberCase{1234567.891, "#,##0.00", "1,234,567.89"},
    NumberCase{0.0, "#,##0", "0"},
    NumberCase{999.5, "#,##0", "1,000"},
    NumberCase{1234567, "#,##0,", "1,235"},   // comma before the end divides by 1000
    NumberCase{42, "00000", "00042"},
    NumberCase{1234, "00-00", "12-34"},
    NumberCase{123456, "00-00", "1234-56"},
    NumberCase{0.5, "#.##", ".5"},
    NumberCase{5, "#.##", "5"},
    NumberCase{5.1, "0.##", "5.1"},
    NumberCase{12.5, ".00", "12.50"},
    NumberCase{0, "#", ""},
    NumberCase{0.256, "0%", "26%"},
    NumberCase{0.1234, "0.0%", "12.3%"},
    NumberCase{12345, "0.00E+00", "1.23E+04"},
    NumberCase{0.00012345, "0.00E+00", "1.23E-04"},
    NumberCase{9.999, "0.00E+00", "1.00E+01"},
    NumberCase{5, "0.0E-0", "5.0E0"},
    NumberCase{-1234.5, "$#,##0.00;($#,##0.00)", "($1,234.50)"},
    NumberCase{1234.5, "$#,##0.00;($#,##0.00)", "$1,234.50"},
    NumberCase{0, "0.0;(0.0);\"nil\"", "nil"},
    NumberCase{-2, "0.0;(0.0);\"nil\"", "(2.0)"},
    NumberCase{-2, "0.0;;\"nil\"", "-2.0"},   // an empty section falls back to the first
    NumberCase{7, "Total: 0", "Total: 7"},
    NumberCase{7, "0 \\d\\a\\y\\s", "7 days"},
    NumberCase{1e20, "0.00", "100000000000000000000.00"},
    NumberCase{3.14159, "Fixed", "3.14"},
    NumberCase{1234.5, "Standard", "1,234.50"},
    NumberCase{0.5, "Percent", "50.00%"},
    NumberCase{44260, "dd/MM/yyyy", "05/03/2021"}, // a date pattern reads the number as a date
    NumberCase{1e16, "", "1E+16"}));

} // namespace
