#include "QStringPrinter.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/DateParts.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

using namespace runtime;

namespace {

struct DateCase {
    const char* pattern;
    const char* expected;
};

// Tuesday 7 May 2024, 13:04:09.
const double kAfternoon = fromYmdHms(2024, 5, 7, 13, 4, 9);

class FormatDateTable : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTable, FormatsTuesdayAfternoon)
{
    EXPECT_EQ(formatDate(kAfternoon, QString::fromUtf8(GetParam().pattern)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Patterns, FormatDateTable, ::testing::Values(
    DateCase{"dd/MM/yyyy", "07/05/2024"},
    DateCase{"yyyy/MM/dd", "2024/05/07"},
    DateCase{"d/M/yy", "7/5/24"},
    DateCase{"ddd dd MMM yyyy", "Tue 07 May 2024"},
    DateCase{"dddd, d MMMM yyyy", "Tuesday, 7 May 2024"},
    DateCase{"HH:mm:ss", "13:04:09"},
    DateCase{"hh:mm", "13:04"},              // 24-hour without a designator
    DateCase{"hh:mm tt", "01:04 PM"},
    DateCase{"h:mm AM/PM", "1:04 PM"},
    DateCase{"h:mm am/pm", "1:04 pm"},
    DateCase{"h:nn a/p", "1:04 p"},
    DateCase{"H:m:s", "13:4:9"},
    DateCase{"dd/mm/yyyy", "07/05/2024"},    // m away from hours and seconds is the month
    DateCase{"mm:ss", "04:09"},              // m before seconds is the minute
    DateCase{"yyyy-MM-ddTHH:mm", "2024-05-07T13:04"},
    DateCase{"\"Day\" y", "Day 128"},
    DateCase{"w ww \\Qq", "3 19 Q2"},
    DateCase{"Short Date", "07/05/2024"},
    DateCase{"Long Date", "Tuesday, 7 May 2024"},
    DateCase{"", "07/05/2024 13:04:09"}));

// Patterns are read once and kept among the last few used: the results must not depend on
// which patterns came before, nor on a pattern serving one kind after another.
TEST(FormatDate, ResultsDoNotDependOnThePatternsUsedBefore)
{
    const struct {
        const char* pattern;
        const char* asDate;   // formatDate of Tuesday afternoon
        const char* asNumber; // formatNumber of the same value
    } cases[] = {
        {"dd/MM/yyyy", "07/05/2024", "07/05/2024"}, {"HH:mm:ss", "13:04:09", "13:04:09"},
        {"hh:mm tt", "01:04 PM", "01:04 PM"}, {"Long Date", "Tuesday, 7 May 2024", "Tuesday, 7 May 2024"},
        {"w ww \\Qq", "3 19 Q2", "3 19 Q2"}, {"0.00", "45419.54", "45419.54"}, {"#,##0;(0)", "45,420", "45,420"},
        {"\"Day\" y", "Day 128", "Day 128"}, {"!@@@@@@@@@@@@@@@@@@@@", "07/05/2024 13:04:09 ", "45419.5445486111    "},
        {"General Date", "07/05/2024 13:04:09", "07/05/2024 13:04:09"}, {"dddd", "Tuesday", "Tuesday"},
        {"yyyy-MM-dd", "2024-05-07", "2024-05-07"},
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[pass == 1 ? std::size(cases) - 1 - i : i];
            EXPECT_EQ(formatDate(kAfternoon, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.asDate)) << c.pattern;
            EXPECT_EQ(formatNumber(kAfternoon, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.asNumber)) << c.pattern;
        }
    }
}

TEST(FormatDate, MidnightAndNoonInTwelveHourClock)
{
    EXPECT_EQ(formatDate(fromYmdHms(2024, 5, 7), "hh:mm tt"), "12:00 AM");
    EXPECT_EQ(formatDate(fromYmdHms(2024, 5, 7, 12, 0, 0), "h:mm tt"), "12:00 PM");
}

TEST(FormatDate, WeeksStartOnSundayWithTheWeekOfFirstJanuaryAsWeekOne)
{
    // 1 January 2024 is a Monday: Sunday 31 December 2023 opened week 1.
    EXPECT_EQ(formatDate(fromYmdHms(2024, 1, 1), "ww w"), "1 2");
    EXPECT_EQ(formatDate(fromYmdHms(2024, 1, 6), "ww"), "1");
    EXPECT_EQ(formatDate(fromYmdHms(2024, 1, 7), "ww w"), "2 1");
    EXPECT_EQ(formatDate(fromYmdHms(2024, 12, 31), "ww"), "53");
}

TEST(FormatDate, DatesNearTheEpoch)
{
    EXPECT_EQ(formatDate(1.0, "dd/MM/yyyy"), "31/12/1899");
    EXPECT_EQ(formatDate(0.0, "dd/MM/yyyy"), "30/12/1899");
    // Before the epoch the fraction is still the time of day.
    EXPECT_EQ(formatDate(-1.25, "dd/MM/yyyy HH:mm"), "29/12/1899 06:00");
}

TEST(FormatDate, ValuesNoCalendarShowsOverflow)
{
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e12}) {
        try {
            formatDate(bad, "dd/MM/yyyy");
            ADD_FAILURE() << bad;
        } catch (const runtime::RuntimeError& e) {
            EXPECT_EQ(e.number(), runtime::errOverflow);
        }
    }
}

// A pattern of numbers alone writes most days as its prepared text with the numbers filled in.
// Every date's text is the one the pattern's tokens write one by one: one-digit days and
// months, years outside 1 to 9999, times of day, written from the automation date or from its
// parts, into a new text or into one left longer by an earlier date. Patterns with other parts
// never take the prepared text.
TEST(DateFormat, PreparedTextIsWhatTheTokensWrite)
{
    struct Case {
        const char* pattern;
        bool fromDayNumbers;
    };
    const Case cases[] = {
        {"dd/MM/yyyy", true}, {"yyyy/MM/dd", true}, {"d/M/yy", true}, {"MM-dd-yyyy", true}, {"d.m.yyy", true},
        {"dd/mm/yyyy", true}, {"\\o\\n dd\\/MM", true}, {"yyyyMMdd", true}, {"\"day\" d", true}, {"M", true},
        {"yy", true}, {"yyyyy-d-M", true}, {"Short Date", true}, {"\"no number\"", true},
        {"dd-MMM-yyyy", false}, {"dddd d", false}, {"dd/MM/yyyy hh:mm", false}, {"y/M/d", false}, {"hh:mm", false},
        {"General Date", false}, {"0.00", false}, {"@@", false}, {"Long Date", false}, {"", false},
    };
    std::vector<double> dates;
    for (double date = -1000000; date <= 3000000; date += 997.25)
        dates.push_back(date);
    for (const int year : {1, 1600, 1900, 2000, 2023, 2024, 9999})
        for (double date = fromYmdHms(year, 1, 1); dateParts(date).year == year; date += 1)
            dates.push_back(date);
    dates.push_back(fromYmdHms(9999, 12, 31) + 1); // year 10000
    for (const Case& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        const DateFormat quick(pattern), tokens(pattern, false);
        EXPECT_EQ(quick.writesFromDayNumbers(), c.fromDayNumbers) << c.pattern;
        QString reused = QStringLiteral("a text longer than any date of these patterns");
        for (const double date : dates) {
            QString expected, fresh;
            tokens.write(date, expected);
            ASSERT_EQ(expected, formatDate(date, pattern)) << c.pattern << " " << date;
            quick.write(date, fresh);
            ASSERT_EQ(fresh, expected) << c.pattern << " " << date;
            quick.write(date, reused);
            ASSERT_EQ(reused, expected) << c.pattern << " " << date;
            quick.write(dateParts(date), reused);
            ASSERT_EQ(reused, expected) << c.pattern << " " << date << " (from its parts)";
        }
    }
}

// Parts that are no day and time are an invalid call, whatever way the pattern writes.
TEST(DateFormat, PartsOfNoDayAreAnInvalidCall)
{
    for (const char* pattern : {"dd/MM/yyyy", "dddd", "0.00", ""}) {
        for (const DateParts& bad : {DateParts{2023, 2, 29}, DateParts{0, 1, 1}, DateParts{2024, 13, 1},
                                     DateParts{2024, 1, 0}, DateParts{2024, 1, 1, 24, 0, 0},
                                     DateParts{2024, 1, 1, 0, 60, 0}, DateParts{2024, 1, 1, 0, 0, -1}}) {
            QString text = QStringLiteral("kept");
            try {
                DateFormat(QString::fromUtf8(pattern)).write(bad, text);
                ADD_FAILURE() << pattern << " " << bad.year << '-' << bad.month << '-' << bad.day << ' ' << bad.hour
                              << ':' << bad.minute << ':' << bad.second;
            } catch (const runtime::RuntimeError& e) {
                EXPECT_EQ(e.number(), runtime::errInvalidProcedureCall);
            }
            EXPECT_EQ(text, QStringLiteral("kept")) << pattern;
        }
    }
}

} // namespace
