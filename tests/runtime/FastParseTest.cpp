// The quick readings of the texts the control writes agree with the general parses.
#include "QStringPrinter.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numeric.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace runtime;

namespace {

TEST(DayMonthYearDates, AgreeWithTheGeneralParseEverywhereInTheShape)
{
    // Every day of a leap year and a common one, formatted as the control writes them.
    for (const double start : {fromYmdHms(2024, 1, 1), fromYmdHms(1899, 12, 30), fromYmdHms(2023, 1, 1)}) {
        for (int day = 0; day < 366; ++day) {
            const QString text = formatDate(start + day, QStringLiteral("dd/MM/yyyy"));
            double quick = -1, general = -1;
            const std::optional<bool> shaped = tryToDateDayMonthYear(text, quick);
            ASSERT_TRUE(shaped.has_value()) << text.toStdString();
            ASSERT_EQ(*shaped, tryToDate(text, general)) << text.toStdString();
            EXPECT_EQ(quick, general) << text.toStdString();
        }
    }
    // Month first only when that alone makes a date; nothing when neither does, or the year
    // lies outside 100..9999.
    for (const char* text : {"12/25/2021", "05/03/2024", "13/13/2024", "31/02/2024", "29/02/2023", "29/02/2024",
                             "00/01/2000", "01/00/2000", "01/01/0099", "01/01/0100", "31/12/9999", "02/30/2024"}) {
        double quick = -1, general = -1;
        const std::optional<bool> shaped = tryToDateDayMonthYear(QString::fromLatin1(text), quick);
        ASSERT_TRUE(shaped.has_value()) << text;
        EXPECT_EQ(*shaped, tryToDate(QString::fromLatin1(text), general)) << text;
        if (*shaped) {
            EXPECT_EQ(quick, general) << text;
        }
    }
}

TEST(DayMonthYearDates, AreTheirDayNumbersAcrossTheWholeCalendar)
{
    // Every 37th day from 100 to 9999, and the century leap rules.
    for (double date = fromYmdHms(100, 1, 1); date <= fromYmdHms(9999, 12, 31); date += 37) {
        const QString text = formatDate(date, QStringLiteral("dd/MM/yyyy"));
        double quick = -1;
        ASSERT_EQ(tryToDateDayMonthYear(text, quick), std::optional<bool>(true)) << text.toStdString();
        ASSERT_EQ(quick, date) << text.toStdString();
    }
    for (const char* text : {"29/02/1900", "29/02/2000", "29/02/2100", "28/02/1700", "01/03/1600"}) {
        double quick = -1, general = -1;
        const bool isDate = tryToDate(QString::fromLatin1(text), general);
        EXPECT_EQ(tryToDateDayMonthYear(QString::fromLatin1(text), quick), std::optional<bool>(isDate)) << text;
        EXPECT_EQ(quick, general) << text;
    }
}

TEST(DayMonthYearDates, LeaveOtherShapesToTheGeneralParse)
{
    double date = 0;
    for (const char* text : {"1/2/2024", "01-02-2024", "01/02/24", "2024-01-02", "01/02/2024 10:00", " 01/02/2024",
                             "0a/02/2024", "", "01/02/20245"})
        EXPECT_FALSE(tryToDateDayMonthYear(QString::fromLatin1(text), date).has_value()) << text;
}

TEST(WholeNumberTexts, ReadAsTheGeneralParseReadsThem)
{
    // A leading space sends the same number through the general parse.
    for (const char* text : {"0", "-0", "7", "007", "-42", "123456789012345", "-999999999999999",
                             "1234567890123456", "9007199254740993", "00000000000000000001"}) {
        const QString plain = QString::fromLatin1(text);
        double quick = -1, general = -1;
        ASSERT_TRUE(tryToNumber(QStringView(plain), quick)) << text;
        ASSERT_TRUE(tryToNumber(QStringLiteral(" ") + plain, general)) << text;
        EXPECT_EQ(quick, general) << text;
        EXPECT_FALSE(quick == 0 && std::signbit(quick)) << text << " (no negative zero)";
    }
}

} // namespace
