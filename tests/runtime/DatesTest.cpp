#include "QStringPrinter.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/DateParts.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include <QDate>
#include <gtest/gtest.h>
#include <array>
#include <cmath>

using namespace runtime;

namespace {

TEST(AutomationDate, CountsDaysFromThirtiethDecember1899)
{
    EXPECT_EQ(fromYmdHms(1899, 12, 30), 0.0);
    EXPECT_EQ(fromYmdHms(1899, 12, 31), 1.0);
    EXPECT_EQ(fromYmdHms(2021, 3, 5), 44260.0);
    EXPECT_EQ(fromYmdHms(2021, 3, 5, 12, 0, 0), 44260.5);
    // Before the epoch the whole days count down while the time of day still counts up.
    EXPECT_EQ(fromYmdHms(1899, 12, 29, 6, 0, 0), -1.25);
    const DateParts p = dateParts(-1.25);
    EXPECT_EQ(p.year * 10000 + p.month * 100 + p.day, 18991229);
    EXPECT_EQ(p.hour, 6);
}

// The calendar parts agree with QDate's proleptic Gregorian calendar on every day of the
// range automation dates can hold, across leap centuries and the step from year -1 to 1.
TEST(AutomationDate, PartsMatchQDateOverTheWholeRange)
{
    const int64_t epoch = QDate(1899, 12, 30).toJulianDay();
    const int64_t yearOne = QDate(1, 1, 1).toJulianDay() - epoch;
    const auto step = [&](int64_t days) { return std::abs(days) < 150000 || std::abs(days - yearOne) < 1000 ? 1 : 97; };
    for (int64_t days = -3000000; days <= 3000000; days += step(days)) {
        const QDate expected = QDate::fromJulianDay(epoch + days);
        const DateParts p = dateParts(double(days));
        ASSERT_EQ((std::array{p.year, p.month, p.day, dayOfWeek(p), dayOfYear(p)}),
                  (std::array{expected.year(), expected.month(), expected.day(), expected.dayOfWeek() % 7 + 1,
                              expected.dayOfYear()}))
            << "day " << days;
    }
}

// A day with no time of day is its day number, as the seconds' general steps give it for the
// day's first second, on either side of the epoch and with no negative zero.
TEST(AutomationDate, WholeDaysAreTheFirstSecondOfTheDay)
{
    for (int64_t days = -700000; days <= 3000000; days += std::abs(days) < 800 ? 1 : 37) {
        const DateParts p = dateParts(double(days));
        const double whole = fromYmdHms(p.year, p.month, p.day);
        const double general = fromLinearSeconds(linearSeconds(fromYmdHms(p.year, p.month, p.day, 0, 0, 1)) - 1);
        ASSERT_EQ(whole, general) << "day " << days;
        ASSERT_EQ(whole, double(days)) << "day " << days;
        ASSERT_FALSE(whole == 0 && std::signbit(whole)) << "day " << days;
    }
}

TEST(AutomationDate, InvalidCalendarDateIsAnInvalidCall)
{
    for (auto ymd : {std::array{2021, 2, 29}, std::array{2021, 13, 1}, std::array{2021, 0, 1}}) {
        try {
            fromYmdHms(ymd[0], ymd[1], ymd[2]);
            ADD_FAILURE() << ymd[0] << '-' << ymd[1] << '-' << ymd[2];
        } catch (const runtime::RuntimeError& e) {
            EXPECT_EQ(e.number(), runtime::errInvalidProcedureCall);
        }
    }
}

// The one calendar rule is QDate's proleptic Gregorian calendar (no year 0); the time of day
// runs from 00:00:00 to 23:59:59.
TEST(CalendarDay, IsQDatesCalendarAndTimesOfOneDay)
{
    for (const int year : {-4713, -401, -101, -5, -1, 0, 1, 4, 99, 100, 400, 1582, 1600, 1700, 1899, 1900, 2000, 2023,
                           2024, 2100, 9996, 9999, 10000})
        for (int month = -1; month <= 14; ++month)
            for (int day = -1; day <= 33; ++day)
                ASSERT_EQ(isCalendarDay(year, month, day), QDate(year, month, day).isValid())
                    << year << '-' << month << '-' << day;

    const struct {
        int hour, minute, second;
        bool valid;
    } times[] = {{0, 0, 0, true},    {23, 59, 59, true}, {12, 0, 0, true},   {24, 0, 0, false},
                 {-1, 0, 0, false},  {0, 60, 0, false},  {0, -1, 0, false},  {0, 0, 60, false},
                 {0, 0, -1, false}};
    for (const auto& t : times)
        EXPECT_EQ(isTimeOfDay(t.hour, t.minute, t.second), t.valid) << t.hour << ":" << t.minute << ":" << t.second;
}

TEST(AutomationDate, QDateTimeRoundTrip)
{
    const double date = fromYmdHms(2024, 2, 29, 23, 59, 59);
    const QDateTime dt = toQDateTime(date);
    EXPECT_EQ(dt.date(), QDate(2024, 2, 29));
    EXPECT_EQ(dt.time(), QTime(23, 59, 59));
    EXPECT_DOUBLE_EQ(fromQDateTime(dt), date);
}

TEST(DateText, DateTimeOrTimeAlone)
{
    EXPECT_EQ(dateText(44260.0), "05/03/2021");
    EXPECT_EQ(dateText(44260.5), "05/03/2021 12:00:00");
    EXPECT_EQ(dateText(0.75), "18:00:00");
    EXPECT_EQ(dateText(0.0), "30/12/1899");
    // A hair below midnight rounds to the next day, not to 24:00:00.
    EXPECT_EQ(dateText(44260.0 - 1e-9), "05/03/2021");
}

TEST(SecondsBetween, WholeSecondsFromAToB)
{
    const double ten = fromYmdHms(2021, 3, 5, 10, 0, 0);
    EXPECT_EQ(secondsBetween(ten, ten + 1.0), 86400);
    EXPECT_EQ(secondsBetween(ten, fromYmdHms(2021, 3, 5, 9, 59, 30)), -30);
    EXPECT_EQ(secondsBetween(-1.25, 0.5), 30 * 3600); // across the epoch
    EXPECT_EQ(secondsBetween(0.0, 0.4 / 86400), 0);
    EXPECT_EQ(secondsBetween(0.0, 0.6 / 86400), 1);
}

TEST(CurrentDate, TodayHasNoTimeOfDayAndNowIsWithinIt)
{
    const double day = today();
    const double moment = now();
    EXPECT_EQ(day, std::floor(day));
    EXPECT_GE(moment, day);
    EXPECT_LT(moment, day + 1.0 + 1.0 / 86400);
}

struct DateCase {
    const char* text;
    int year, month, day, hour, minute, second;
};

class DateAccepts : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateAccepts, AndConverts)
{
    const DateCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    ASSERT_TRUE(isDate(text)) << c.text;
    EXPECT_DOUBLE_EQ(toDate(text), fromYmdHms(c.year, c.month, c.day, c.hour, c.minute, c.second)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Forms, DateAccepts, ::testing::Values(
    DateCase{"2021-03-05", 2021, 3, 5, 0, 0, 0},
    DateCase{"2021-03-05 10:30", 2021, 3, 5, 10, 30, 0},
    DateCase{"2021-03-05T10:30:15", 2021, 3, 5, 10, 30, 15},
    DateCase{"05/03/2021", 2021, 3, 5, 0, 0, 0},
    DateCase{"5/3/2021", 2021, 3, 5, 0, 0, 0},           // ambiguous: day first
    DateCase{"12/25/2021", 2021, 12, 25, 0, 0, 0},       // only month first makes a date
    DateCase{"2021/03/05", 2021, 3, 5, 0, 0, 0},
    DateCase{"  05/03/2021 ", 2021, 3, 5, 0, 0, 0},
    DateCase{"05.03.2021", 2021, 3, 5, 0, 0, 0},
    DateCase{"05/03/21", 2021, 3, 5, 0, 0, 0},
    DateCase{"05/03/45", 1945, 3, 5, 0, 0, 0},
    DateCase{"05-Mar-2021", 2021, 3, 5, 0, 0, 0},
    DateCase{"Friday, 5 March 2021", 2021, 3, 5, 0, 0, 0},
    DateCase{"Mar 5, 2021", 2021, 3, 5, 0, 0, 0},
    DateCase{"05/03/2021 01:04:09 PM", 2021, 3, 5, 13, 4, 9},
    DateCase{"12:30 am", 1899, 12, 30, 0, 30, 0},
    DateCase{"10:30", 1899, 12, 30, 10, 30, 0},
    DateCase{"29/02/2024", 2024, 2, 29, 0, 0, 0}));

class DateRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(DateRejects, AndConversionIsTypeMismatch)
{
    const QString text = QString::fromUtf8(GetParam());
    EXPECT_FALSE(isDate(text)) << GetParam();
    try {
        toDate(text);
        ADD_FAILURE() << GetParam();
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), runtime::errTypeMismatch);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, DateRejects, ::testing::Values(
    "", "   ", "abc", "2021", "1.5", "5/3", "32/01/2021", "29/02/2021", "2021-13-01", "13/13/2021",
    "00/00/0000", "25:00", "10:60", "13:00 PM", "20210305", "05/03/2021 soon", "Foo 5, 2021",
    "05/03/2021 10:30 11:00", "5 March", "01/01/0050"));

// Every date a pattern shows completely reads back as the same date.
TEST(DateRoundTrip, FormattedDatesConvertBack)
{
    const double dates[] = {fromYmdHms(2000, 1, 1), fromYmdHms(1999, 12, 31, 23, 59, 59),
                            fromYmdHms(2021, 3, 5, 13, 4, 9), fromYmdHms(2024, 2, 29, 0, 0, 1),
                            fromYmdHms(1899, 12, 30, 12, 0, 0), fromYmdHms(1850, 7, 4, 6, 30, 0)};
    const char* dayPatterns[] = {"dd/MM/yyyy", "yyyy/MM/dd", "d/M/yyyy", "yyyy-MM-dd", "dd-MMM-yyyy",
                                 "dddd, d MMMM yyyy", "MMM d, yyyy", "ddd dd MMM yyyy"};
    const char* timePatterns[] = {"dd/MM/yyyy HH:mm:ss", "yyyy/MM/dd hh:mm:ss tt", "yyyy-MM-ddTHH:mm:ss",
                                  "d MMMM yyyy h:mm:ss AM/PM"};
    for (double date : dates) {
        const double day = std::trunc(date); // the date part, also before the epoch
        for (const char* pattern : dayPatterns) {
            const QString text = formatDate(date, QString::fromUtf8(pattern));
            ASSERT_TRUE(isDate(text)) << text.toStdString();
            EXPECT_EQ(toDate(text), day) << text.toStdString();
        }
        for (const char* pattern : timePatterns) {
            const QString text = formatDate(date, QString::fromUtf8(pattern));
            ASSERT_TRUE(isDate(text)) << text.toStdString();
            EXPECT_EQ(toDate(text), date) << text.toStdString();
        }
        EXPECT_EQ(toDate(dateText(date)), date) << dateText(date).toStdString();
    }
}

// Three plain numbers read in a given order of day, month and year; a text the order cannot
// make a date of, or an order that is no arrangement of d, M and y, is no date here.
TEST(DateInOrder, ReadsThePlainNumbersInTheGivenOrder)
{
    struct Case {
        const char* text;
        const char* order;
        double expected; // 0: no date
    };
    const Case cases[] = {
        {"03/05/2021", "Mdy", fromYmdHms(2021, 3, 5)},
        {"03/05/2021", "dMy", fromYmdHms(2021, 5, 3)},
        {"2021/03/05", "yMd", fromYmdHms(2021, 3, 5)},
        {"05-03-21", "dMy", fromYmdHms(2021, 3, 5)},
        {"12/25/2021 10:30", "Mdy", fromYmdHms(2021, 12, 25, 10, 30)},
        {"25/12/2021", "Mdy", 0},  // no month 25: the caller falls back to the general test
        {"2021-03-05", "Mdy", 0},  // four digits where the month stands
        {"03/05/2021", "dMM", 0},  // not an order
        {"05 Mar 2021", "Mdy", fromYmdHms(2021, 3, 5)}, // a month name needs no order
    };
    for (const Case& c : cases) {
        double date = -1;
        const bool read = tryToDateInOrder(QString::fromUtf8(c.text), QString::fromUtf8(c.order), date);
        EXPECT_EQ(read, c.expected != 0) << c.text << " " << c.order;
        if (read) {
            EXPECT_EQ(date, c.expected) << c.text << " " << c.order;
        }
    }
}

} // namespace
