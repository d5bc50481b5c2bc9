#pragma once
// Calendar parts of automation dates, and the English month and weekday names that
// formatting and the date test share (no dependence on the system's locale).
#include <QString>
#include <cstdint>

namespace runtime {

// A calendar day and time of day. Years before 1 are as QDate counts them (no year 0).
struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// The parts of an automation date, rounded to the nearest second; Overflow (6) for values
// no calendar can show (NaN, infinities, beyond year 9999 by far).
DateParts dateParts(double date);

// Of the parts' day: Sunday 1 .. Saturday 7, and 1 .. 366.
int dayOfWeek(const DateParts& parts);
int dayOfYear(const DateParts& parts);

// The calendar rule, that of the proleptic Gregorian calendar. Years here count as DateParts
// counts them (no year 0: -1 comes before 1), astronomically where the name says so (year 0
// is the one before 1). Inline: readers check every day they read.
constexpr int64_t astronomicalYear(int year) { return year < 0 ? int64_t(year) + 1 : year; }
constexpr bool isLeapYear(int64_t astronomical)
{
    return astronomical % 4 == 0 && (astronomical % 100 != 0 || astronomical % 400 == 0);
}
inline constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int daysInMonth(int64_t astronomical, int month)
{
    return month == 2 && isLeapYear(astronomical) ? 29 : kDaysInMonth[month - 1];
}
// day is a day of month in year (QDate::isValid's answer).
constexpr bool isCalendarDay(int year, int month, int day)
{
    return year != 0 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(astronomicalYear(year), month);
}
// hour 0 to 23, minute and second 0 to 59.
constexpr bool isTimeOfDay(int hour, int minute, int second)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// Whole seconds since 30 December 1899 00:00 on a linear time scale, and back.
int64_t linearSeconds(double date);
double fromLinearSeconds(int64_t seconds);

// "January" .. "December" for 1 .. 12; "Sunday" .. "Saturday" for 1 .. 7.
QString monthName(int month);
QString weekdayName(int dayOfWeek);

} // namespace runtime
