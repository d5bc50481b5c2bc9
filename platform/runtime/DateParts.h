#pragma once
// Calendar parts of automation dates, and the English month and weekday names that
// formatting and the date test share (no dependence on the system's locale).
#include <QString>
#include <cstdint>

namespace runtime {

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int dayOfWeek = 7;   // Sunday 1 .. Saturday 7
    int dayOfYear = 364;
    int hour = 0, minute = 0, second = 0;
    bool hasDate = false; // the day is not 30 December 1899 (date part 0)
    bool hasTime = false; // the time of day is not midnight
};

// The parts of an automation date, rounded to the nearest second; Overflow (6) for values
// no calendar can show (NaN, infinities, beyond year 9999 by far).
DateParts dateParts(double date);

// Whole seconds since 30 December 1899 00:00 on a linear time scale, and back.
int64_t linearSeconds(double date);
double fromLinearSeconds(int64_t seconds);

// "January" .. "December" for 1 .. 12; "Sunday" .. "Saturday" for 1 .. 7.
QString monthName(int month);
QString weekdayName(int dayOfWeek);

} // namespace runtime
